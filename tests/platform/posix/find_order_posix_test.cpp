// The order in which a directory's entries come on POSIX, whatever order the file system keeps:
// "." and ".." first, then A to Z folded, a name before the longer ones it begins, and names
// that differ in case alone by their bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32_api.h"
#include "test_support/temp_dir.h"

namespace {

TEST(FindOrder, EntriesComeAsWindowsListsThem) {
  ScopedTempDir temp;
  for (const char* name : {"b.htm", "B.htm", "a", "_x", "ab", "Ab", "a.htm", "Zed", "aB", "~1"})
    WriteBytes(temp.File(std::string("dir/") + name), "x");
  std::vector<std::string> order;
  WIN32_FIND_DATA record;
  HANDLE find = FindFirstFileA(temp.File("dir/*").c_str(), &record);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  do order.push_back(record.cFileName);
  while (FindNextFileA(find, &record));
  FindClose(find);
  const std::vector<std::string> expected = {".",  "..",    "_x",    "a",   "a.htm", "Ab",
                                             "aB", "ab",    "B.htm", "b.htm", "Zed", "~1"};
  EXPECT_EQ(order, expected);
}

}  // namespace
