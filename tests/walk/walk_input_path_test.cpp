// The set-up of one input path's walk: a finder that cannot be made, a path that names nothing.
#include "walk/walk_input_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/exception.h"
#include "test_support/fake_file_system.h"

namespace {

TEST(WalkInputPath, MissingFinderRaisesAMemoryErrorWithoutWalking) {
  cFakeFileSystem fs;
  fs.AddFile("site\\index.htm");
  // The file exists, so the only thing that can stop this walk is the finder that cannot be made.
  fs.failNewFinder = true;
  RunTotals totals;
  WalkSettings settings;
  settings.totals = &totals;
  try {
    WalkInputPath(fs, "site", settings);
    ADD_FAILURE() << "no exception";
  } catch (const cExMemory& error) {
    EXPECT_STREQ(error.Thrown().module, "MA003241017");
  }
  // The exception left before any file-system call was recorded, and the totals, reached through a
  // pointer, still show no file seen.
  EXPECT_TRUE(fs.calls.empty());
  EXPECT_EQ(totals.filesSeen, 0);
}

// Everything written to stream since it was made.
std::string StreamText(FILE* stream) {
  std::string text;
  // Goes back to the start, which also flushes what was written; a stream needs such a
  // repositioning between writing and reading.
  rewind(stream);
  // An int keeps EOF apart from a byte of value 255.
  for (int c; (c = fgetc(stream)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(WalkInputPath, PathThatNamesNothingIsSaidAndCounted) {
  cFakeFileSystem fs;
  fs.AddFile("site\\index.htm");
  RunTotals totals;
  WalkSettings settings;
  settings.totals = &totals;
  FILE* log = tmpfile();
  FILE* errors = tmpfile();
  ASSERT_TRUE(log && errors);
  settings.runLog = log;
  settings.errors = errors;
  // Two letters swapped: "stie" matches nothing, although "site" exists.
  WalkInputPath(fs, "stie", settings);
  EXPECT_EQ(totals.pathsMissing, 1);
  EXPECT_EQ(totals.filesSeen, 0);
  EXPECT_EQ(StreamText(log), "stie: no such file or directory\n");
  EXPECT_EQ(StreamText(errors), "stie: no such file or directory\n");
  fclose(log);
  fclose(errors);
}

}  // namespace
