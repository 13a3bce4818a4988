// MakeDirectoryPath on the real disk: present, created with its parents, and the three failures
// with their diagnostics reports; and MakeDir raising after the report.
#include "fs/make_directory_path.h"

#include <gtest/gtest.h>

#include <string>

#include "fs/win32_file_system.h"
#include "platform/win32_api.h"
#include "support/diagnostics_log.h"
#include "support/exception.h"
#include "test_support/temp_dir.h"

namespace {

bool IsDirectory(const std::string& path) {
  // A missing path yields INVALID_FILE_ATTRIBUTES, which has every bit set, so the directory bit
  // alone would pass for a directory that does not exist.
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A diagnostics log of its own in a temporary directory, closed and read back on demand.
class MakeDirectoryPathTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenDiagnosticsLogIn(temp.Path().c_str(), "diagnostics", "test"); }
  void TearDown() override { CloseDiagnosticsLog(); }

  // The log's text so far (the log is closed to flush it).
  std::string Log() {
    // Nothing can be reported to this log after the call, so each case finishes the work it checks
    // first. TearDown then closes the log a second time, and its path is still asked for after
    // closing.
    CloseDiagnosticsLog();
    return ReadBytes(DiagnosticsLogPath());
  }

  // Outlives TearDown, so the log inside the directory is closed before this member is destroyed.
  ScopedTempDir temp;
};

TEST_F(MakeDirectoryPathTest, TrivialPathsArePresent) {
  // The result is 1 for a directory already there, 2 for one just created and 0 for a failure.
  for (const char* path : {"", ".", ".."}) EXPECT_EQ(MakeDirectoryPath(path, true), 1) << path;
  EXPECT_EQ(Log().find("[Error]"), std::string::npos);
}

TEST_F(MakeDirectoryPathTest, ExistingDirectoryIsPresent) {
  EXPECT_EQ(MakeDirectoryPath(temp.Path().c_str(), false), 1);
  EXPECT_EQ(MakeDirectoryPath((temp.Path() + "/").c_str(), true), 1);
}

TEST_F(MakeDirectoryPathTest, MissingParentsAreCreatedFromTheTopDown) {
  std::string deep = temp.File("a/b/c");
  bool createdEmpty = false;
  EXPECT_EQ(MakeDirectoryPath(deep.c_str(), true, &createdEmpty), 2);
  EXPECT_TRUE(createdEmpty);
  EXPECT_TRUE(IsDirectory(temp.File("a")));
  EXPECT_TRUE(IsDirectory(temp.File("a/b")));
  EXPECT_TRUE(IsDirectory(deep));
  // The flag still holds true from the first call, so this also shows that it is reset when
  // nothing is created.
  EXPECT_EQ(MakeDirectoryPath(deep.c_str(), true, &createdEmpty), 1);
  EXPECT_FALSE(createdEmpty);
}

TEST_F(MakeDirectoryPathTest, TrailingAndDoubledSeparatorsAreNoObstacle) {
  EXPECT_EQ(MakeDirectoryPath(temp.File("x\\y//z\\").c_str(), true), 2);
  EXPECT_TRUE(IsDirectory(temp.File("x/y/z")));
}

TEST_F(MakeDirectoryPathTest, MissingParentWithoutCreateParentsFails) {
  std::string path = temp.File("missing/child");
  EXPECT_EQ(MakeDirectoryPath(path.c_str(), false), 0);
  EXPECT_FALSE(IsDirectory(temp.File("missing")));
  std::string log = Log();
  EXPECT_NE(log.find("[Error]\tCreateDirectory(" + path + ")"), std::string::npos) << log;
  // The number in parentheses tells the failures apart: 756 here for a failed creation, 696 below
  // for a file in the way.
  EXPECT_NE(log.find("@ M9906171516(756)"), std::string::npos) << log;
}

TEST_F(MakeDirectoryPathTest, FileInTheWayIsNotADirectory) {
  std::string path = temp.File("file.txt");
  WriteBytes(path, "x");
  EXPECT_EQ(MakeDirectoryPath(path.c_str(), true), 0);
  EXPECT_EQ(ReadBytes(path), "x");
  std::string log = Log();
  EXPECT_NE(log.find("[Error]\t" + path + ": not a directory @ M9906171516(696)\r\n"),
            std::string::npos)
      << log;
}

TEST_F(MakeDirectoryPathTest, FileInTheWayOfAParentFailsAtCreation) {
  WriteBytes(temp.File("file.txt"), "x");
  std::string path = temp.File("file.txt/sub");
  // Creating parents does not help when the parent exists as a file; the report names the full
  // path, not the parent.
  EXPECT_EQ(MakeDirectoryPath(path.c_str(), true), 0);
  EXPECT_EQ(ReadBytes(temp.File("file.txt")), "x");
  EXPECT_NE(Log().find("CreateDirectory(" + path + ")"), std::string::npos);
}

TEST_F(MakeDirectoryPathTest, MakeDirRaisesAfterTheReport) {
  std::string path = temp.File("missing/child");
  cWin32FileSystem fileSystem;
  try {
    fileSystem.MakeDir(path.c_str(), false);
    // Reached only if MakeDir returns normally; FAIL then leaves the test function.
    FAIL() << "no exception";
  } catch (const cException& error) {
    // Catching by reference keeps the dynamic type, so the casts can show a cExRuntime that is not
    // a cExWin32.
    EXPECT_NE(dynamic_cast<const cExRuntime*>(&error), nullptr);
    EXPECT_EQ(dynamic_cast<const cExWin32*>(&error), nullptr);
    EXPECT_STREQ(error.Thrown().module, "MA003311229");
    EXPECT_EQ(error.Thrown().line, 77);
    EXPECT_EQ(std::string(error.Operation()), "Cannot create directory " + path);
  }
  EXPECT_NE(Log().find("CreateDirectory(" + path + ")"), std::string::npos);
  // The parent exists, so false is enough here, and the same object still works after raising.
  EXPECT_EQ(fileSystem.MakeDir(temp.File("made").c_str(), false), 2);
}

}  // namespace
