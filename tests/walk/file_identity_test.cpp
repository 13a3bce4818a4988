// File identity on the real disk: one file or directory under different spellings.
#include "walk/file_identity.h"

#include <gtest/gtest.h>

#include "test_support/temp_dir.h"

namespace {

// Lays out two files with equal bytes and runs a table of path pairs through IsSameFile, so the
// answer has to come from what the paths lead to, not from their text or the contents.
TEST(IsSameFile, SeesThroughSpellingsOfOneFile) {
  ScopedTempDir dir;
  WriteBytes(dir.File("site/index.htm"), "a");
  WriteBytes(dir.File("site/other.htm"), "a");
  const std::string index = dir.File("site/index.htm");
  struct Case {
    std::string first, second;
    bool same;
  } cases[] = {
      {index, index, true},
      {index, dir.File("site/./index.htm"), true},
      {index, dir.File("site/../site/index.htm"), true},
      {dir.File("site"), dir.File("site/"), true},
      {dir.File("site"), dir.File("site/."), true},
      {index, dir.File("site/other.htm"), false},  // same bytes, another file
      {dir.File("site"), index, false},
      {index, dir.File("site/missing.htm"), false},
      {dir.File("missing.htm"), dir.File("missing.htm"), false},
  };
  // A path that leads nowhere is not even the same as itself: the last row passes two equal
  // strings and expects false.
  for (const Case& c : cases)
    EXPECT_EQ(IsSameFile(c.first.c_str(), c.second.c_str()), c.same) << c.first << " " << c.second;
}

}  // namespace
