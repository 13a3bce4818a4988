// ConfirmSameFile on both targets: one file under several spellings, two files that are apart,
// and a directory being listed while it is compared.
#include "platform/same_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32_api.h"
#include "test_support/temp_dir.h"

namespace {

TEST(ConfirmSameFile, TellsOneFileFromTwo) {
  ScopedTempDir dir;
  WriteBytes(dir.File("site/index.htm"), "a");
  WriteBytes(dir.File("site/other.htm"), "a");
  WriteBytes(dir.File("out/index.htm"), "a");
  struct Case {
    std::string first, second;
    bool same;
  } cases[] = {
      // one file or directory
      {dir.File("site/index.htm"), dir.File("site/index.htm"), true},
      {dir.File("site/index.htm"), dir.File("out/../site/./index.htm"), true},
      {dir.File("site"), dir.File("site/"), true},
      // two, whatever their bytes
      {dir.File("site/index.htm"), dir.File("site/other.htm"), false},
      {dir.File("site/index.htm"), dir.File("out/index.htm"), false},
      {dir.File("site"), dir.File("out"), false},
      // what cannot be looked at is never shown to be another file
      {dir.File("site/missing.htm"), dir.File("site/index.htm"), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConfirmSameFile(c.first.c_str(), c.second.c_str()), c.same)
        << c.first << " " << c.second;
}

// The walk compares the directory it is listing with the destination's: held second, it opens.
TEST(ConfirmSameFile, ComparesADirectoryBeingListedWhenItComesSecond) {
  ScopedTempDir dir;
  WriteBytes(dir.File("site/index.htm"), "a");
  WriteBytes(dir.File("out/index.htm"), "a");
  WIN32_FIND_DATA record;
  HANDLE listing = FindFirstFileA(dir.File("site/*").c_str(), &record);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(ConfirmSameFile(dir.File("out").c_str(), dir.File("site").c_str()));
  EXPECT_TRUE(ConfirmSameFile(dir.File("site").c_str(), dir.File("site").c_str()));
  FindClose(listing);
}

}  // namespace
