// The set-up of one input path's walk when its finder cannot be made.
#include "walk/walk_input_path.h"

#include <gtest/gtest.h>

#include "support/exception.h"
#include "test_support/fake_file_system.h"

namespace {

TEST(WalkInputPath, MissingFinderRaisesAMemoryErrorWithoutWalking) {
  cFakeFileSystem fs;
  fs.AddFile("site\\index.htm");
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
  EXPECT_TRUE(fs.calls.empty());
  EXPECT_EQ(totals.filesSeen, 0);
}

}  // namespace
