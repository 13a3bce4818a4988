// cWin32FileSystem: full paths, joins, wildcard tests and the raises with their module tag,
// line and operation text.
#include "fs/win32_file_system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fs/file_finder.h"
#include "fs/make_directory_path.h"
#include "support/exception.h"
#include "test_support/temp_dir.h"

namespace {

// Runs call, which must raise a cExWin32 (or only a cExRuntime when win32 is false), and checks
// where it was raised and the operation text.
template <typename Call>
void ExpectRaise(Call call, bool win32, int line, const std::string& operation) {
  try {
    call();
    ADD_FAILURE() << "no exception for " << operation;
  } catch (const cException& error) {
    EXPECT_EQ(dynamic_cast<const cExWin32*>(&error) != nullptr, win32) << operation;
    EXPECT_NE(dynamic_cast<const cExRuntime*>(&error), nullptr) << operation;
    EXPECT_STREQ(error.Thrown().module, "MA003311229") << operation;
    EXPECT_EQ(error.Thrown().line, line) << operation;
    EXPECT_EQ(error.Operation(), operation);
  }
}

// Both spellings of the separator read alike.
std::string Slashed(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

TEST(Win32FileSystem, FullPathOfEmptyIsTheCurrentDirectory) {
  cWin32FileSystem fileSystem;
  cString empty, dot, current;
  fileSystem.FullPath("", empty);
  fileSystem.FullPath(".", dot);
  fileSystem.GetCurDir(current);
  EXPECT_STREQ(empty.Str(), dot.Str());
  EXPECT_EQ(Slashed(empty.Str()), Slashed(current.Str()));
}

TEST(Win32FileSystem, FullJoinPathFoldsTheJoinedPath) {
  ScopedTempDir temp;
  cWin32FileSystem fileSystem;
  cString base, joined;
  fileSystem.FullPath(temp.Path().c_str(), base);
  fileSystem.FullJoinPath((temp.Path() + "/a/..").c_str(), "b.htm", joined);
  EXPECT_EQ(Slashed(joined.Str()), Slashed(base.Str()) + "/b.htm");
  fileSystem.JoinPath("dir", "b.htm", joined);
  EXPECT_EQ(joined.Str(), std::string("dir") + fileSystem.separator + "b.htm");
}

TEST(Win32FileSystem, WildcardsAndTheAllFilesPattern) {
  cWin32FileSystem fileSystem;
  EXPECT_STREQ(fileSystem.AllFilesSpec(), "*.*");
  EXPECT_TRUE(fileSystem.HasWildcards("dir?\\sub\\file.htm"));
  EXPECT_TRUE(fileSystem.HasWildcards("site/*.htm"));
  EXPECT_FALSE(fileSystem.HasWildcards("site/index.htm"));
  EXPECT_FALSE(fileSystem.HasWildcards(""));
  EXPECT_FALSE(fileSystem.HasWildcards(nullptr));
  std::unique_ptr<cFileFinder> finder(fileSystem.NewFinder());
  ASSERT_NE(finder, nullptr);
  EXPECT_EQ(finder->Separator(), fileSystem.separator);
  EXPECT_EQ(finder->FileSystem(), &fileSystem);
  EXPECT_TRUE(finder->HasWildcards("a?"));
  EXPECT_STREQ(finder->AllFilesSpec(), "*.*");
  EXPECT_EQ(finder->Record().cFileName[0], '\0');
}

TEST(Win32FileSystem, DirectoryOperationsRoundTrip) {
  ScopedTempDir temp;
  cWin32FileSystem fileSystem;
  cString before, inside, expected;
  fileSystem.GetCurDir(before);
  fileSystem.SetCurDir(temp.Path().c_str());
  fileSystem.GetCurDir(inside);
  fileSystem.SetCurDir(before.Str());
  fileSystem.FullPath(temp.Path().c_str(), expected);
  EXPECT_EQ(Slashed(inside.Str()), Slashed(expected.Str()));
  EXPECT_EQ(fileSystem.MakeDir(temp.File("d").c_str(), false), 2);
  fileSystem.RemoveDir(temp.File("d").c_str());
  EXPECT_EQ(GetFileAttributesA(temp.File("d").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Win32FileSystem, FailuresRaiseWithTheirLocations) {
  ScopedTempDir temp;
  cWin32FileSystem fileSystem;
  std::string missing = temp.File("missing");
  ExpectRaise([&] { fileSystem.SetCurDir(missing.c_str()); }, true, 68,
              "SetCurrentDirectory(" + missing + ")");
  ExpectRaise([&] { fileSystem.RemoveDir(missing.c_str()); }, true, 85,
              "RemoveDirectory(" + missing + ")");

}

// A short relative name whose full path goes beyond 260 bytes, and a path beyond 1,000, come
// back whole however long. (The current directory itself stays short: Windows keeps it within
// MAX_PATH.)
TEST(Win32FileSystem, FullPathsBeyondTheOldBufferComeBackWhole) {
  ScopedTempDir temp;
  cWin32FileSystem fileSystem;
  std::vector<std::string> made;  // every level, to be removed deepest first
  std::string deep = temp.Path();
  for (size_t depth : {200u, 1000u}) {
    while (deep.size() < depth) {
      deep += "/segment";
      made.push_back(deep);
    }
    ASSERT_EQ(MakeDirectoryPath(deep.c_str(), true), kDirectoryMade) << depth;
    std::string name(100, 'n');
    cString before;
    fileSystem.GetCurDir(before);
    bool relative = depth < 260;
    if (relative) fileSystem.SetCurDir(deep.c_str());
    std::string asked = relative ? name : deep + "/" + name;
    std::vector<char> buffer(8192);
    DWORD length = GetFullPathNameA(asked.c_str(), static_cast<DWORD>(buffer.size()),
                                    buffer.data(), nullptr);
    cString out;
    EXPECT_GT(length, depth + 100) << depth;
    fileSystem.FullPath(asked.c_str(), out);
    EXPECT_EQ(std::string(out.Str()), std::string(buffer.data())) << depth;
    EXPECT_TRUE(fileSystem.QueryFullPath(asked.c_str(), out)) << depth;
    if (relative) fileSystem.SetCurDir(before.Str());
  }
  // Through the tool's own calls, which reach any depth on both targets.
  for (auto level = made.rbegin(); level != made.rend(); ++level)
    EXPECT_TRUE(RemoveDirectoryA(level->c_str())) << *level;
}

}  // namespace

namespace {

// Where the system lets the current directory be removed, neither the current directory nor a
// relative full path can be had any more.
TEST(Win32FileSystem, VanishedCurrentDirectoryRaises) {
  ScopedTempDir temp;
  cWin32FileSystem fileSystem;
  cString before;
  fileSystem.GetCurDir(before);
  std::string gone = temp.File("gone");
  fileSystem.MakeDir(gone.c_str(), false);
  fileSystem.SetCurDir(gone.c_str());
  bool removed = RemoveDirectoryA(gone.c_str()) != 0;
  if (removed) {
    ExpectRaise([&] { cString out; fileSystem.GetCurDir(out); }, true, 58, "GetCurrentDirectory()");
    ExpectRaise([&] { cString out; fileSystem.FullPath("x", out); }, true, 103,
                "GetFullPathName(x)");
  }
  fileSystem.SetCurDir(before.Str());
  if (!removed) GTEST_SKIP() << "the current directory cannot be removed here";
}

}  // namespace
