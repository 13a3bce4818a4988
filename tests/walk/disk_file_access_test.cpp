// The disk's file access makes each directory once, and spares the look only in a directory it
// created itself, for a name it has not made there: an entry put there behind its back is not
// seen, one it made or found is.
#include "walk/disk_file_access.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fs/make_directory_path.h"
#include "test_support/find_record.h"
#include "test_support/temp_dir.h"

namespace {

class DiskFileAccessTest : public ::testing::Test {
 protected:
  // The look of files at destination, relative to the temporary directory, for the source
  // site/name (written first when it is not there).
  DestinationLook LookAt(const std::string& destination, const std::string& name) {
    std::string source = dir.File("site/" + name);
    if (ReadBytes(source) == "<missing>") WriteBytes(source, "source\n");
    return files.LookAtDestination(source.c_str(), Found(source), dir.File(destination).c_str());
  }

  ScopedTempDir dir;
  cDiskFileAccess files;
};

TEST_F(DiskFileAccessTest, CreatedDirectoryIsVacantButForWhatWasMadeInIt) {
  ASSERT_NE(files.MakeDirectoryPath(dir.File("out/d").c_str()), 0);
  WriteBytes(dir.File("site/copied.gif"), "GIF89a");
  WrittenSizes sizes;
  ASSERT_TRUE(files.Copy(dir.File("site/copied.gif").c_str(), dir.File("out/d/copied.gif").c_str(),
                         sizes));
  ASSERT_NE(files.MakeDirectoryPath(dir.File("out/d/sub").c_str()), 0);
  // Behind the file access's back: the look at it is spared, and sees nothing.
  WriteBytes(dir.File("out/d/planted.htm/inside.txt"), "x");
  EXPECT_FALSE(LookAt("out/d/planted.htm", "planted.htm").isDirectory);
  // Made by the file access: looked at. The copy has its source's time, so it is not older.
  EXPECT_FALSE(LookAt("out/d/copied.gif", "copied.gif").sourceIsNewer);
  EXPECT_TRUE(LookAt("out/d/sub", "sub").isDirectory);
  // out was made on the way to out/d: not created empty by the call that made it.
  WriteBytes(dir.File("out/planted.htm/inside.txt"), "x");
  EXPECT_TRUE(LookAt("out/planted.htm", "planted.htm").isDirectory);
}

TEST_F(DiskFileAccessTest, DirectoryThatWasThereIsLookedAt) {
  WriteBytes(dir.File("out/planted.htm/inside.txt"), "x");
  ASSERT_NE(files.MakeDirectoryPath(dir.File("out").c_str()), 0);
  EXPECT_TRUE(LookAt("out/planted.htm", "planted.htm").isDirectory);
}

// A directory made or found is not made again: a second making asks the disk nothing, so a
// directory removed behind the file access's back stays gone. One that could not be made is
// tried again.
TEST_F(DiskFileAccessTest, MakesEachDirectoryOnceAndTriesOneThatFailedAgain) {
  std::string made = dir.File("out/made"), blocked = dir.File("out/blocked");
  ASSERT_EQ(files.MakeDirectoryPath(made.c_str()), kDirectoryMade);
  ASSERT_TRUE(std::filesystem::remove(made));
  EXPECT_EQ(files.MakeDirectoryPath(made.c_str()), kDirectoryExists);
  EXPECT_FALSE(std::filesystem::exists(made));
  WriteBytes(blocked, "a file in the way");
  EXPECT_EQ(files.MakeDirectoryPath(blocked.c_str()), kDirectoryNotMade);
  ASSERT_EQ(remove(blocked.c_str()), 0);
  EXPECT_EQ(files.MakeDirectoryPath(blocked.c_str()), kDirectoryMade);
}

}  // namespace
