// cWin32FileFinder on a small real tree: what it enumerates, the paths it builds, soft failures
// for missing paths and empty matches, and one enumeration at a time.
#include "fs/win32_file_finder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "fs/win32_file_system.h"
#include "support/exception.h"
#include "test_support/temp_dir.h"

namespace {

class Win32FileFinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(temp.File("tree/index.htm"), "<p>");
    WriteBytes(temp.File("tree/README"), "r");
    WriteBytes(temp.File("tree/sub/page.htm"), "<p>");
    root = temp.File("tree");
    finder.reset(static_cast<cWin32FileFinder*>(fileSystem.NewFinder()));
    ASSERT_NE(finder, nullptr);
  }

  // Every name the enumeration delivers from an entry already found.
  std::set<std::string> Rest() {
    std::set<std::string> names{finder->Record().cFileName};
    while (finder->FindNext()) names.insert(finder->Record().cFileName);
    return names;
  }

  ScopedTempDir temp;
  cWin32FileSystem fileSystem;
  std::string root;
  std::unique_ptr<cWin32FileFinder> finder;
};

TEST_F(Win32FileFinderTest, FindFirstInWithoutPatternEnumeratesEverything) {
  ASSERT_TRUE(finder->FindFirstIn(root.c_str(), nullptr));
  EXPECT_EQ(Rest(), (std::set<std::string>{".", "..", "index.htm", "README", "sub"}));
  EXPECT_FALSE(finder->FindNext());
  finder->Close();
}

TEST_F(Win32FileFinderTest, FoundPathsJoinTheSearchDirectoryAndTheName) {
  std::string sep(1, fileSystem.separator);
  ASSERT_TRUE(finder->FindFirstIn(root.c_str(), "index.htm"));
  EXPECT_EQ(finder->SearchDir().Str(), root);
  EXPECT_EQ(finder->FoundPath().Str(), root + sep + "index.htm");
  cString full;
  fileSystem.FullPath(root.c_str(), full);
  EXPECT_EQ(finder->SearchDirFull().Str(), std::string(full.Str()));
  EXPECT_EQ(finder->FoundFullPath().Str(), std::string(full.Str()) + sep + "index.htm");
  EXPECT_EQ(finder->Record().dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(finder->Record().nFileSizeLow, 3u);
}

TEST_F(Win32FileFinderTest, BarePatternSearchesTheCurrentDirectory) {
  cString before;
  fileSystem.GetCurDir(before);
  fileSystem.SetCurDir(root.c_str());
  bool found = finder->FindFirstIn("", "README");
  std::string searchDir = finder->SearchDir().Str();
  std::string foundPath = finder->FoundPath().Str();
  cString current;
  fileSystem.FullPath("", current);
  std::string searchDirFull = finder->SearchDirFull().Str();
  finder->Close();
  fileSystem.SetCurDir(before.Str());
  ASSERT_TRUE(found);
  EXPECT_EQ(searchDir, "");
  EXPECT_EQ(foundPath, "README");
  EXPECT_EQ(searchDirFull, std::string(current.Str()));
}

TEST_F(Win32FileFinderTest, MissingPathsAndEmptyMatchesAnswerFalse) {
  const std::string patterns[] = {
      root + "/nothing.here",       // a missing file
      root + "/missing/*.*",        // a missing directory
      root + "/missing/deeper/x",   // a missing parent
      root + "/*.none",             // a pattern that matches nothing
  };
  for (const auto& pattern : patterns) EXPECT_FALSE(finder->FindFirst(pattern.c_str())) << pattern;
  EXPECT_FALSE(finder->FindFirstIn((root + "/missing").c_str(), nullptr));
  EXPECT_FALSE(finder->FindNext());  // idle: nothing to continue
}

TEST_F(Win32FileFinderTest, DirectoryArgumentIsFoundAsADirectory) {
  ASSERT_TRUE(finder->FindFirst((root + "/sub").c_str()));
  EXPECT_STREQ(finder->Record().cFileName, "sub");
  EXPECT_NE(finder->Record().dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST_F(Win32FileFinderTest, SecondFindFirstClosesTheFirstEnumeration) {
  ASSERT_TRUE(finder->FindFirstIn(root.c_str(), nullptr));
  ASSERT_TRUE(finder->FindFirstIn((root + "/sub").c_str(), nullptr));
  EXPECT_EQ(Rest(), (std::set<std::string>{".", "..", "page.htm"}));
  // A failed start leaves the finder idle, with the old enumeration closed.
  ASSERT_TRUE(finder->FindFirstIn(root.c_str(), nullptr));
  EXPECT_FALSE(finder->FindFirst((root + "/none").c_str()));
  EXPECT_FALSE(finder->FindNext());
}

TEST_F(Win32FileFinderTest, CloseTwiceAndOnAnIdleFinderDoesNothing) {
  finder->Close();
  ASSERT_TRUE(finder->FindFirstIn(root.c_str(), nullptr));
  finder->Close();
  finder->Close();
  EXPECT_FALSE(finder->FindNext());
}

// An enumeration left open holds its directory: removed, it would linger until the handle went.
TEST_F(Win32FileFinderTest, DestructorClosesAnOpenEnumeration) {
  std::string empty = root + "/empty";
  ASSERT_TRUE(CreateDirectoryA(empty.c_str(), nullptr));
  ASSERT_TRUE(finder->FindFirstIn(empty.c_str(), nullptr));
  finder.reset();
  EXPECT_TRUE(RemoveDirectoryA(empty.c_str()));
  EXPECT_EQ(GetFileAttributesA(empty.c_str()), INVALID_FILE_ATTRIBUTES);
}

// What cannot be reached answers false with the system's reason, never raising: a walk goes on
// without it. Nothing there is no failure.
TEST_F(Win32FileFinderTest, UnreachablePatternsAnswerFalseWithTheirReason) {
  // A name longer than any file system allows is neither missing nor matched.
  std::string pattern = root + "/" + std::string(300, 'n');
  EXPECT_FALSE(finder->FindFirst(pattern.c_str()));
  EXPECT_NE(finder->Failure(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_NE(finder->Failure(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_NE(finder->Failure(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // The next look starts afresh.
  EXPECT_FALSE(finder->FindFirstIn(temp.File("missing").c_str(), nullptr));
  EXPECT_EQ(finder->Failure(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_TRUE(finder->FindFirstIn(root.c_str(), nullptr));
  EXPECT_EQ(finder->Failure(), static_cast<DWORD>(ERROR_SUCCESS));
}

}  // namespace
