// The Win32 find calls as the finder relies on them, on both targets: wildcard matching with
// Windows' rules, the entries "." and "..", single names, and the codes of failed searches.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/win32_api.h"
#include "test_support/temp_dir.h"

namespace {

using NameSet = std::set<std::string>;

// The test framework makes a new fixture object for each test, so every test has a directory tree
// of its own and may change it without affecting the others.
class FindApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"index.htm", "Page.HTM", "README", "a.b.htm", ".profile"})
      WriteBytes(temp.File(std::string("dir/") + name), "x");
    // This file lies one level deeper, to show that a search of "dir" does not descend into "sub".
    WriteBytes(temp.File("dir/sub/inner.txt"), "x");
  }

  // The names that pattern (below the directory "dir") enumerates; empty when FindFirstFileA
  // fails, with its last error in *error.
  NameSet Names(const std::string& pattern, DWORD* error = nullptr) {
    // A set, because the order in which entries are enumerated is not part of what is tested.
    NameSet names;
    WIN32_FIND_DATA record;
    HANDLE find = FindFirstFileA(temp.File("dir/" + pattern).c_str(), &record);
    if (find == INVALID_HANDLE_VALUE) {
      if (error) *error = GetLastError();
      return names;
    }
    // FindFirstFileA has already filled the record with the first match, so it is stored before
    // the next one is asked for.
    do names.insert(record.cFileName);
    while (FindNextFileA(find, &record));
    // FindNextFileA returns false both at the end and on an error, and only the code tells them
    // apart. It has to be read before FindClose, which might replace it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES)) << pattern;
    EXPECT_TRUE(FindClose(find)) << pattern;
    return names;
  }

  ScopedTempDir temp;
};

TEST_F(FindApiTest, WildcardsMatchAsOnWindows) {
  const NameSet all = {".", "..", ".profile", "a.b.htm", "index.htm", "Page.HTM", "README", "sub"};
  struct Case {
    const char* pattern;
    NameSet expected;
  };
  // "*" also runs across dots, so "*.htm" finds "a.b.htm", while "?" stands for a single
  // character, as in "s?b" for "sub".
  const Case cases[] = {
      {"*.*", all},  // also the names without a dot
      {"*", all},
      {"*.htm", {"a.b.htm", "index.htm", "Page.HTM"}},  // the case of letters does not count
      {"*.HTM", {"a.b.htm", "index.htm", "Page.HTM"}},
      {"page.*", {"Page.HTM"}},
      {"readme.*", {"README"}},  // ".*" also matches no extension
      {"?ndex.htm", {"index.htm"}},
      {"s?b", {"sub"}},
      {"*x*", {"index.htm"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.pattern), c.expected) << c.pattern;
}

TEST_F(FindApiTest, SingleNamesAreLookedUpAndDescribed) {
  WIN32_FIND_DATA record;
  // Without a wildcard the search describes the directory itself in a single record, not what it
  // contains.
  HANDLE find = FindFirstFileA(temp.File("dir/sub").c_str(), &record);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(record.cFileName, "sub");
  EXPECT_NE(record.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_FALSE(FindNextFileA(find, &record));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(find));

  find = FindFirstFileA(temp.File("dir\\index.htm").c_str(), &record);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(record.cFileName, "index.htm");
  EXPECT_EQ(record.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN), 0u);
  // The file was written with the single byte "x".
  EXPECT_EQ(record.nFileSizeLow, 1u);
  EXPECT_EQ(record.nFileSizeHigh, 0u);
  EXPECT_NE(record.ftLastWriteTime.dwHighDateTime, 0u);
  EXPECT_TRUE(FindClose(find));
}

TEST_F(FindApiTest, FailedSearchesSayWhy) {
  struct Case {
    const char* pattern;
    DWORD error;
  };
  const Case cases[] = {
      {"nothing.here", ERROR_FILE_NOT_FOUND},
      {"*.none", ERROR_FILE_NOT_FOUND},
      {"missing/*.*", ERROR_PATH_NOT_FOUND},
      {"missing/name", ERROR_PATH_NOT_FOUND},
      {"sub/", ERROR_FILE_NOT_FOUND},  // a trailing separator names no entry
      {"s*b/inner.txt", ERROR_INVALID_NAME},  // wildcards only in the last component
      {"s?b/*.*", ERROR_INVALID_NAME},
  };
  for (const Case& c : cases) {
    // Names sets this only when the search fails, so an unexpected success would show up as 0.
    DWORD error = 0;
    EXPECT_TRUE(Names(c.pattern, &error).empty()) << c.pattern;
    EXPECT_EQ(error, c.error) << c.pattern;
  }
}

TEST_F(FindApiTest, ReadOnlyEntriesAreMarked) {
  // The attribute is set before the search, because the record holds the state at the time the
  // entry was found.
  ASSERT_TRUE(SetFileAttributesA(temp.File("dir/README").c_str(), FILE_ATTRIBUTE_READONLY));
  WIN32_FIND_DATA record;
  HANDLE find = FindFirstFileA(temp.File("dir/README").c_str(), &record);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_NE(record.dwFileAttributes & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_TRUE(FindClose(find));
}

TEST_F(FindApiTest, LinksAreReparsePointsWithTheirTargetsAttributes) {
  std::error_code error;
  std::filesystem::create_directory_symlink(temp.File("dir/sub"), temp.File("dir/link"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  WIN32_FIND_DATA record;
  // No other name in "dir" begins with "l", so the first match has to be the link.
  HANDLE find = FindFirstFileA(temp.File("dir/l*").c_str(), &record);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(record.cFileName, "link");
  // The directory bit comes from the target "sub" and the reparse bit from the link; the
  // comparison is exact, so no further bit may be set.
  EXPECT_EQ(record.dwFileAttributes,
            static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
  EXPECT_TRUE(FindClose(find));
}

}  // namespace
