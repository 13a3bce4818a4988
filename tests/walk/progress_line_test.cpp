// The progress line of --progress: its figures and units, and what it writes to the terminal when
// it is drawn over an earlier, longer line and when it is cleared.
#include "walk/progress_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "test_support/temp_dir.h"

namespace {

TEST(ProgressLine, FiguresAndTheUnitOfBytes) {
  const uint64_t kKB = 1024, kMB = kKB * 1024, kGB = kMB * 1024, kTB = kGB * 1024;
  struct Case {
    uint64_t done, found, in, out;
    const char* line;
  } cases[] = {
      {0, 0, 0, 0, "0 of 0 files, 0 B in, 0 B out"},
      // bytes up to the first thousand and twenty-four, then one decimal of the larger unit
      {1, 2, 1023, 1024, "1 of 2 files, 1023 B in, 1.0 KB out"},
      {3, 3, 1536, 10 * kKB + 512, "3 of 3 files, 1.5 KB in, 10.5 KB out"},
      {12, 14076, kMB - 1, kMB, "12 of 14076 files, 1.0 MB in, 1.0 MB out"},
      {14076, 14076, 5 * kGB / 2, 3 * kTB, "14076 of 14076 files, 2.5 GB in, 3.0 TB out"},
      // nothing beyond terabytes
      {1, 1, 2048 * kTB, 0, "1 of 1 files, 2048.0 TB in, 0 B out"},
  };
  for (const Case& c : cases) {
    char line[128];
    cProgressLine::FormatLine(line, sizeof line, c.done, c.found, c.in, c.out);
    EXPECT_STREQ(line, c.line);
  }
  // A small buffer gets the start of the line, terminated.
  char small[8];
  cProgressLine::FormatLine(small, sizeof small, 14076, 14076, 0, 0);
  EXPECT_STREQ(small, "14076 o");
}

// What the line wrote to its stream, read back from a file that stands in for the terminal.
class ProgressStream : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("terminal.txt");
    stream_ = fopen(path_.c_str(), "wb");
    ASSERT_NE(stream_, nullptr);
  }
  void TearDown() override {
    if (stream_) fclose(stream_);
  }
  std::string Written() {
    fflush(stream_);
    return ReadBytes(path_);
  }

  ScopedTempDir dir_;
  std::string path_;
  FILE* stream_ = nullptr;
};

TEST_F(ProgressStream, FirstFileDrawsAtOnceAndClearBlanksTheLine) {
  {
    cProgressLine progress(stream_);
    progress.FileFound();
    const std::string drawn = "\r0 of 1 files, 0 B in, 0 B out\r";
    EXPECT_EQ(Written(), drawn);
    progress.Clear();
    EXPECT_EQ(Written(), drawn + "\r" + std::string(29, ' ') + "\r");
    // Cleared, it is not cleared again, also not when it ends.
    progress.Clear();
  }
  EXPECT_EQ(Written().size(), 31u + 31u);
}

// Drawn again only once the interval since the last draw has passed; a line shorter than the
// one before it (1023.9 KB became 1.0 MB) is padded with blanks over the rest of that one.
TEST_F(ProgressStream, ShorterLineBlanksWhatIsLeftOfTheLongerOne) {
  const uint64_t kMB = 1024 * 1024;
  cProgressLine progress(stream_);
  progress.FileFound();
  progress.FileDone(kMB - 100, kMB - 100);
  const std::string first = "\r0 of 1 files, 0 B in, 0 B out\r";
  EXPECT_EQ(Written(), first);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  progress.FileFound();
  const std::string second = "\r1 of 2 files, 1023.9 KB in, 1023.9 KB out\r";
  EXPECT_EQ(Written(), first + second);
  progress.FileDone(200, 200);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  progress.FileFound();
  const std::string third = "\r2 of 3 files, 1.0 MB in, 1.0 MB out      \r";
  EXPECT_EQ(Written(), first + second + third);
  progress.Clear();
  EXPECT_EQ(Written(), first + second + third + "\r" + std::string(35, ' ') + "\r");
}

TEST_F(ProgressStream, NothingFoundNothingDrawn) {
  { cProgressLine progress(stream_); }
  EXPECT_EQ(Written(), "");
}

}  // namespace
