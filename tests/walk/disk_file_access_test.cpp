// The disk's file access makes each directory once, and spares the look only in a directory it
// created itself, for a name it has not made there: an entry put there behind its back is not
// seen, one it made or found is.
#include "walk/disk_file_access.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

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

  // The write of destination from source, both relative to the temporary directory.
  DestinationWrite Write(const std::string& source, const std::string& destination,
                         std::unique_ptr<cSourceFile> opened = nullptr) {
    paths_[0] = dir.File(source);
    paths_[1] = dir.File(destination);
    DestinationWrite write;
    write.source = paths_[0].c_str();
    write.destination = paths_[1].c_str();
    write.opened = std::move(opened);
    return write;
  }

  ScopedTempDir dir;
  cDiskFileAccess files;

 private:
  std::string paths_[2];  // the paths of the last Write
};

TEST_F(DiskFileAccessTest, CreatedDirectoryIsVacantButForWhatWasMadeInIt) {
  ASSERT_NE(files.MakeDirectoryPath(dir.File("out/d").c_str()), 0);
  WriteBytes(dir.File("site/copied.gif"), "GIF89a");
  WrittenSizes sizes;
  ASSERT_TRUE(files.Copy(Write("site/copied.gif", "out/d/copied.gif"), sizes));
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

// The look at a source hands back the source it opened, for the clean or copy that follows; a
// source that cannot be opened hands back none, and is no UTF-32 page.
TEST_F(DiskFileAccessTest, LookAtSourceHandsBackTheSourceItOpened) {
  const std::string utf32("\xFF\xFE\0\0<\0\0\0P\0\0\0>\0\0\0", 16);
  WriteBytes(dir.File("site/wide.htm"), utf32);
  WriteBytes(dir.File("site/page.htm"), "<P>page\n");
  struct Case {
    const char* file;  // below site
    bool utf32;        // the look's answer
    bool opened;       // a source is handed back
  } cases[] = {{"wide.htm", true, true}, {"page.htm", false, true}, {"missing.htm", false, false}};
  for (const Case& c : cases) {
    std::string source = dir.File(std::string("site/") + c.file);
    // A missing file has no record: a record of nothing says nothing of it.
    WIN32_FIND_DATA entry = c.opened ? Found(source) : WIN32_FIND_DATA();
    SourceLook look = files.LookAtSource(source.c_str(), entry);
    EXPECT_EQ(look.utf32, c.utf32) << c.file;
    ASSERT_EQ(look.opened != nullptr, c.opened) << c.file;
    if (look.opened) {
      EXPECT_EQ(std::string(look.opened->Path()), source) << c.file;
    }
  }
  // The copy of a UTF-32 page goes on from the block the look read.
  const std::string wide = dir.File("site/wide.htm");
  SourceLook look = files.LookAtSource(wide.c_str(), Found(wide));
  ASSERT_NE(files.MakeDirectoryPath(dir.File("out").c_str()), kDirectoryNotMade);
  WrittenSizes sizes;
  ASSERT_TRUE(files.Copy(Write("site/wide.htm", "out/wide.htm", std::move(look.opened)), sizes));
  EXPECT_EQ(ReadBytes(dir.File("out/wide.htm")), utf32);
  EXPECT_EQ(sizes.result, utf32.size());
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
