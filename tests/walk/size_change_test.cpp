// The size-change lines: sign, difference, rounding of the percentage and field widths, on the
// console form and the run-log form alike.
#include "walk/size_change.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "test_support/temp_dir.h"

namespace {

struct Lines {
  std::string console;
  std::string log;
};

Lines SizeChangeLines(uint64_t sourceSize, uint64_t resultSize) {
  ScopedTempDir dir;
  std::string consolePath = dir.File("console.txt"), logPath = dir.File("log.txt");
  FILE* console = fopen(consolePath.c_str(), "wb");
  FILE* log = fopen(logPath.c_str(), "wb");
  EXPECT_TRUE(console && log);
  if (!console || !log) return {};
  WriteSizeChange(console, log, sourceSize, resultSize);
  fclose(console);
  fclose(log);
  return {ReadBytes(consolePath), ReadBytes(logPath)};
}

TEST(SizeChange, SignDifferenceAndRoundedPercentage) {
  struct Case {
    uint64_t source, result;
    const char* console;
    const char* log;
  } cases[] = {
      // shrinking, rounding half up
      {1000, 900, "    1000 ->      900 -     100 (10%)",
       "\tOriginal:     1000, cleaned:      900, diff: -   100 (10%)"},
      {3, 2, "       3 ->        2 -       1 (33%)",
       "\tOriginal:        3, cleaned:        2, diff: -     1 (33%)"},
      {200, 199, "     200 ->      199 -       1 ( 1%)",
       "\tOriginal:      200, cleaned:      199, diff: -     1 ( 1%)"},
      {201, 200, "     201 ->      200 -       1 ( 0%)",
       "\tOriginal:      201, cleaned:      200, diff: -     1 ( 0%)"},
      // growing beyond 100 percent widens the percentage field
      {100, 350, "     100 ->      350 +     250 (250%)",
       "\tOriginal:      100, cleaned:      350, diff: +   250 (250%)"},
      // equal sizes are written with '-'
      {512, 512, "     512 ->      512 -       0 ( 0%)",
       "\tOriginal:      512, cleaned:      512, diff: -     0 ( 0%)"},
      {0, 0, "       0 ->        0 -       0 ( 0%)",
       "\tOriginal:        0, cleaned:        0, diff: -     0 ( 0%)"},
      // an empty source shows its true difference and 0 percent
      {0, 120, "       0 ->      120 +     120 ( 0%)",
       "\tOriginal:        0, cleaned:      120, diff: +   120 ( 0%)"},
      {120, 0, "     120 ->        0 -     120 (100%)",
       "\tOriginal:      120, cleaned:        0, diff: -   120 (100%)"},
      // values wider than the fields push the rest of the line to the right
      {4000000000u, 1234567, "4000000000 ->  1234567 -3998765433 (100%)",
       "\tOriginal: 4000000000, cleaned:  1234567, diff: -3998765433 (100%)"},
      {1000000, 2500000, " 1000000 ->  2500000 + 1500000 (150%)",
       "\tOriginal:  1000000, cleaned:  2500000, diff: +1500000 (150%)"},
      // a percentage beyond 32 bits is written in full
      {1, 4294967295u, "       1 -> 4294967295 +4294967294 (429496729400%)",
       "\tOriginal:        1, cleaned: 4294967295, diff: +4294967294 (429496729400%)"},
      // sizes past 4 GiB are whole, never cut to their low 32 bits
      {4600000000ull, 4599999000ull, "4600000000 -> 4599999000 -    1000 ( 0%)",
       "\tOriginal: 4600000000, cleaned: 4599999000, diff: -  1000 ( 0%)"},
      {10000000000ull, 25000000000ull, "10000000000 -> 25000000000 +15000000000 (150%)",
       "\tOriginal: 10000000000, cleaned: 25000000000, diff: +15000000000 (150%)"},
  };
  for (const Case& c : cases) {
    Lines lines = SizeChangeLines(c.source, c.result);
    EXPECT_EQ(lines.console, c.console) << c.source << " -> " << c.result;
    EXPECT_EQ(lines.log, c.log) << c.source << " -> " << c.result;
  }
}

}  // namespace
