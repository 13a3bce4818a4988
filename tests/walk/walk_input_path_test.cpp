// The set-up of one input path's walk: a finder that cannot be made, a path that names nothing.
#include "walk/walk_input_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <vector>

#include "support/exception.h"
#include "support/system_error_text.h"
#include "test_support/fake_file_access.h"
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

// A walk's run log and error stream, in temporary files closed at the end of the case.
struct WalkStreams {
  WalkStreams() : log(tmpfile()), errors(tmpfile()) {}
  ~WalkStreams() {
    if (log) fclose(log);
    if (errors) fclose(errors);
  }
  // Gives them to settings; false when they could not be made.
  bool Into(WalkSettings& settings) {
    settings.runLog = log;
    settings.errors = errors;
    return log && errors;
  }
  FILE* log;
  FILE* errors;
};

TEST(WalkInputPath, PathThatNamesNothingIsSaidAndCounted) {
  cFakeFileSystem fs;
  fs.AddFile("site\\index.htm");
  RunTotals totals;
  WalkSettings settings;
  settings.totals = &totals;
  WalkStreams streams;
  ASSERT_TRUE(streams.Into(settings));
  WalkInputPath(fs, "stie", settings);
  EXPECT_EQ(totals.pathsMissing, 1);
  EXPECT_EQ(totals.filesSeen, 0);
  EXPECT_EQ(StreamText(streams.log), "stie: no such file or directory\n");
  EXPECT_EQ(StreamText(streams.errors), "stie: no such file or directory\n");
}

// An output directory that cannot be made is said once, with the system's reason, before any
// file: nothing is walked, and the totals say why.
TEST(WalkInputPath, OutputDirectoryThatCannotBeMadeWalksNothing) {
  cFakeFileSystem fs(kPathSeparator);
  fs.AddFile("site/index.htm");
  fs.AddFile("site/notes.txt");
  const std::string output = std::string("out") + kPathSeparator;
  cFakeFileAccess files;
  files.unmakeableDirectories.insert(output);
  RunTotals totals;
  WalkSettings settings;
  settings.outputDirectory = output.c_str();
  settings.files = &files;
  settings.totals = &totals;
  WalkStreams streams;
  ASSERT_TRUE(streams.Into(settings));
  WalkInputPath(fs, "site", settings);
  EXPECT_TRUE(totals.outputUnusable);
  EXPECT_EQ(totals.filesSeen, 0);
  EXPECT_EQ(totals.pathsMissing, 0);
  EXPECT_EQ(files.calls, std::vector<std::string>{"MakeDirectoryPath " + output});
  char reason[256];
  GetSystemErrorText(ERROR_ACCESS_DENIED, reason, sizeof reason);
  const std::string line = "Error: cannot use output directory out: " + std::string(reason) + "\n";
  EXPECT_EQ(StreamText(streams.log), line);
  EXPECT_EQ(StreamText(streams.errors), line);
}

}  // namespace
