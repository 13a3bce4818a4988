// The destination operations of the clean-and-copy walker on the real disk.
#include "walk/file_operations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support/find_record.h"
#include "test_support/temp_dir.h"

namespace {

// Runs the walker's file operations on real files, each test in a temporary directory of its own.
// LookAtDestination gets the source's path, its find record and the destination's path, and the
// fields of its answer are checked separately. Last-write times are set outright, not left to the
// clock; At takes the high half first, the reverse of FILETIME's layout, so that times in a table
// read like numbers. A record from Found is a snapshot, so tests take it after changing the
// source.
FILETIME At(DWORD high, DWORD low) { return FILETIME{low, high}; }

// Sets the last-write time of path; the test fails when that is not possible.
void SetLastWrite(const std::string& path, const FILETIME& time) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  bool set = SetFileTime(file, nullptr, nullptr, &time) != FALSE;
  CloseHandle(file);
  ASSERT_TRUE(set) << path;
}

bool ReadOnly(const std::string& path) {
  return (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY) != 0;
}

// Destinations are replaced by a move, which needs no attribute changed beforehand.
// Only a directory stands in a move's way; nothing is changed by looking.
TEST(LookAtDestination, FindsADirectoryInTheWayAndLeavesAnExistingFileAsItIs) {
  ScopedTempDir dir;
  const std::string source = dir.File("site/page.htm");
  WriteBytes(source, "s");
  // The record describes the source, which stays unchanged here, so one serves all the looks
  // below.
  WIN32_FIND_DATA entry = Found(source);
  WriteBytes(dir.File("out/locked.txt"), "x");
  ASSERT_TRUE(SetFileAttributesA(dir.File("out/locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  WriteBytes(dir.File("out/sub/inside.txt"), "x");

  EXPECT_FALSE(LookAtDestination(source.c_str(), entry, dir.File("out/missing.txt").c_str())
                   .isDirectory);
  EXPECT_FALSE(
      LookAtDestination(source.c_str(), entry, dir.File("out/locked.txt").c_str()).isDirectory);
  EXPECT_TRUE(ReadOnly(dir.File("out/locked.txt")));
  EXPECT_TRUE(LookAtDestination(source.c_str(), entry, dir.File("out/sub").c_str()).isDirectory);
  EXPECT_EQ(ReadBytes(dir.File("out/sub/inside.txt")), "x");
  // Windows does not delete a read-only file, so the attribute goes before dir leaves scope.
  SetFileAttributesA(dir.File("out/locked.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Only what a refused move needs is reset, and never a file that shares its data with another
// name, which may be a source.
TEST(MakeReplaceable, ResetsTheAttributesOfAReadOnlyFileWithOneName) {
  ScopedTempDir dir;
  WriteBytes(dir.File("locked.txt"), "x");
  WriteBytes(dir.File("shared.txt"), "x");
  WriteBytes(dir.File("plain.txt"), "x");
  WriteBytes(dir.File("sub/inside.txt"), "x");
  ASSERT_TRUE(SetFileAttributesA(dir.File("locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(SetFileAttributesA(dir.File("shared.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  std::error_code error;
  // Attributes belong to the file, not to a name, so other-name.txt is now read-only too.
  std::filesystem::create_hard_link(dir.File("shared.txt"), dir.File("other-name.txt"), error);
  ASSERT_FALSE(error) << error.message();

  EXPECT_TRUE(MakeReplaceable(dir.File("locked.txt").c_str()));
  EXPECT_FALSE(ReadOnly(dir.File("locked.txt")));
  EXPECT_FALSE(MakeReplaceable(dir.File("shared.txt").c_str()));
  EXPECT_TRUE(ReadOnly(dir.File("other-name.txt")));
  // False also when there was nothing to reset: true means that an attribute was changed.
  EXPECT_FALSE(MakeReplaceable(dir.File("plain.txt").c_str()));
  EXPECT_FALSE(MakeReplaceable(dir.File("missing.txt").c_str()));
  EXPECT_FALSE(MakeReplaceable(dir.File("sub").c_str()));
  SetFileAttributesA(dir.File("shared.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(LookAtDestination, ComparesLastWriteTimesAndAssumesNewerWhenInDoubt) {
  ScopedTempDir dir;
  const std::string source = dir.File("site/source.htm"), destination = dir.File("out/dest.htm");
  WriteBytes(source, "s");
  WriteBytes(destination, "d");
  struct Case {
    const char* name;
    // The high halves decide first. In DestinationLater the low halves alone, 1 against 0, would
    // wrongly make the source newer; 30000000 against 30000001 settles it. SourceLater differs by
    // a single tick of 100 ns.
    FILETIME sourceTime, destinationTime;
    bool newer;
  } cases[] = {
      {"SourceLater", At(30000000, 2), At(30000000, 1), true},
      {"Equal", At(30000000, 1), At(30000000, 1), false},
      {"DestinationLater", At(30000000, 1), At(30000001, 0), false},
  };
  for (const Case& c : cases) {
    SetLastWrite(source, c.sourceTime);
    SetLastWrite(destination, c.destinationTime);
    // Found has to follow SetLastWrite, or the record would carry the source's previous time.
    DestinationLook look = LookAtDestination(source.c_str(), Found(source), destination.c_str());
    EXPECT_EQ(look.sourceIsNewer, c.newer) << c.name;
    EXPECT_FALSE(look.isSource) << c.name;
  }
  WIN32_FIND_DATA entry = Found(source);
  // With no destination to compare, the source counts as newer.
  EXPECT_TRUE(LookAtDestination(source.c_str(), entry, dir.File("out/missing.htm").c_str())
                  .sourceIsNewer);
  // A directory in the destination's place has no time to go by.
  WriteBytes(dir.File("out/sub/inside.txt"), "x");
  EXPECT_TRUE(LookAtDestination(source.c_str(), entry, dir.File("out/sub").c_str()).sourceIsNewer);
}

// In another directory, the source can be its destination only through a link.
TEST(LookAtDestination, SeesTheSourceThroughALink) {
  ScopedTempDir dir;
  WriteBytes(dir.File("site/index.htm"), "a");
  WriteBytes(dir.File("out/other.htm"), "a");
  const std::string source = dir.File("site/index.htm");
  WIN32_FIND_DATA entry = Found(source);
  // Equal bytes do not make the destination the source.
  EXPECT_FALSE(LookAtDestination(source.c_str(), entry, dir.File("out/other.htm").c_str()).isSource);
  std::error_code error;
  std::filesystem::create_hard_link(source, dir.File("out/hard.htm"), error);
  if (error) GTEST_SKIP() << "no hard links here: " << error.message();
  entry = Found(source);
  DestinationLook hard = LookAtDestination(source.c_str(), entry, dir.File("out/hard.htm").c_str());
  EXPECT_TRUE(hard.isSource);
  // Both names share one last-write time, and equal times are not newer.
  EXPECT_FALSE(hard.sourceIsNewer);
  std::filesystem::create_symlink(source, dir.File("out/soft.htm"), error);
  // Creating a symbolic link can need a privilege on Windows. The skip comes last, so the hard
  // link has been checked by then.
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  EXPECT_TRUE(LookAtDestination(source.c_str(), entry, dir.File("out/soft.htm").c_str()).isSource);
}

}  // namespace
