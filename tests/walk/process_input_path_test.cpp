// The set-up of one input path's walk when its finder cannot be made.
#include "walk/process_input_path.h"

#include <gtest/gtest.h>

#include "app/run_log.h"
#include "support/exception.h"
#include "test_support/fake_file_system.h"

namespace {

TEST(WalkInputPath, MissingFinderRaisesAMemoryErrorWithoutWalking) {
  cFakeFileSystem fs;
  fs.AddFile("site\\index.htm");
  fs.failNewFinder = true;
  int seenBefore = FilesSeen;
  try {
    WalkInputPath(fs, "site");
    ADD_FAILURE() << "no exception";
  } catch (const cExMemory& error) {
    EXPECT_STREQ(error.Thrown().module, "MA003241017");
  }
  EXPECT_TRUE(fs.calls.empty());
  EXPECT_EQ(FilesSeen, seenBefore);
}

}  // namespace
