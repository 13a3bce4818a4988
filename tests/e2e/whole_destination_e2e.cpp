// Every destination is replaced whole or not at all: a full disk keeps the previous output,
// links standing in the output tree are replaced rather than written through, and a directory
// that takes no new name fails the file. No temporary is ever left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;
using Files = std::vector<std::string>;

const char kPage[] = "<HTML>  <BODY>  <P>Hello</P>  </BODY>  </HTML>\n";

// A small tmpfs mounted over a directory for the length of a case, where this process may mount.
class ScopedTmpfs {
 public:
  ScopedTmpfs(const std::string& path, const std::string& size) : path_(path) {
    MakeDirs(path);
    mounted_ = geteuid() == 0 &&
               system(("mount -t tmpfs -o size=" + size + " tmpfs '" + path + "' 2>/dev/null")
                          .c_str()) == 0;
  }
  ~ScopedTmpfs() {
    if (mounted_ && system(("umount '" + path_ + "'").c_str()) != 0)
      fprintf(stderr, "could not unmount %s\n", path_.c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  std::string path_;  // the mount point
  bool mounted_;      // whether the mount worked
};

using WholeDestination = WalkCase;

TEST_F(WholeDestination, FullDiskKeepsThePreviousGoodOutput) {
  WriteFile(dir / "site/big.htm", BigPage(256 * 1024));
  WriteFile(dir / "site/big.bin", std::string(256 * 1024, 'b'));
  WriteFile(dir / "site/small.htm", kPage);
  Seal({"site"});
  ScopedTmpfs disk(dir / "out", "64k");
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (the file-size cases stand in)";
  WriteFile(dir / "out/big.htm", "earlier clean\n");
  WriteFile(dir / "out/big.bin", "earlier copy\n");
  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find(Native("site/big.htm") +
                     ": HTML file; cleaning...\n\tError occurred; please check output\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(Native("site/big.bin") +
                     ": non-HTML file; copying...\n\tError 112 occurred; please check output\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\n1 file(s) cleaned:\n"), std::string::npos) << log;
  EXPECT_EQ(ReadFile(dir / "out/big.htm"), "earlier clean\n");
  EXPECT_EQ(ReadFile(dir / "out/big.bin"), "earlier copy\n");
  EXPECT_EQ(ListFiles(dir / "out"), (Files{"big.bin", "big.htm", "small.htm"}));
}

// Links in the output tree that lead into the source tree: writing through them would change
// the sources. Each is replaced by the file that belongs there, and the sources stay as they
// were, read-only ones included.
TEST_F(WholeDestination, LinksInTheOutputTreeAreReplacedNotWrittenThrough) {
  WriteFile(dir / "site/a.htm", "<P>page a</P>\n");
  WriteFile(dir / "site/b.htm", "<P>page b</P>\n");
  WriteFile(dir / "site/c.txt", "notes c\n");
  WriteFile(dir / "site/d.txt", "notes d\n");
  WriteFile(dir / "site/locked.htm", "<P>locked</P>\n");
  WriteFile(dir / "site/e.htm", "<P>page e</P>\n");
  ASSERT_EQ(chmod((dir / "site/locked.htm").c_str(), 0444), 0);
  MakeDirs(dir / "out");
  ASSERT_EQ(symlink("../site/b.htm", (dir / "out/a.htm").c_str()), 0);
  ASSERT_EQ(link((dir / "site/a.htm").c_str(), (dir / "out/b.htm").c_str()), 0);
  ASSERT_EQ(symlink("../site/d.txt", (dir / "out/c.txt").c_str()), 0);
  ASSERT_EQ(link((dir / "site/c.txt").c_str(), (dir / "out/d.txt").c_str()), 0);
  ASSERT_EQ(symlink("../site/locked.htm", (dir / "out/e.htm").c_str()), 0);
  Seal({"site"});
  // The reference: the same tree cleaned into an empty output directory.
  ToolRun reference = Run({"/O:fresh", "site"});
  ASSERT_EQ(reference.exitCode, 0) << reference.out << reference.err;

  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(RunLogOf(dir).find("\n6 file(s) cleaned:\n"), std::string::npos) << RunLogOf(dir);
  for (const char* name : {"a.htm", "b.htm", "c.txt", "d.txt", "e.htm"}) {
    const std::string path = dir / (std::string("out/") + name);
    struct stat out, source;
    ASSERT_EQ(lstat(path.c_str(), &out), 0) << name;
    EXPECT_TRUE(S_ISREG(out.st_mode)) << name << " is still a link";
    EXPECT_EQ(out.st_nlink, 1u) << name << " still shares its data with another name";
    ASSERT_EQ(stat((dir / (std::string("site/") + name)).c_str(), &source), 0) << name;
    EXPECT_NE(out.st_ino, source.st_ino) << name;
    EXPECT_EQ(ReadFile(path), ReadFile(dir / (std::string("fresh/") + name))) << name;
  }
  EXPECT_EQ(ListFiles(dir / "out"), ListFiles(dir / "fresh"));
}

// A read-only file in the output tree that shares its data with a read-only source (a hard link):
// the move replaces that name alone, and the source keeps its data and its attribute.
TEST_F(WholeDestination, ReadOnlyHardLinkToASourceIsReplacedAndTheSourceKept) {
  WriteFile(dir / "site/page.htm", kPage);
  WriteFile(dir / "site/other.htm", "<P>other</P>\n");
  ASSERT_EQ(chmod((dir / "site/other.htm").c_str(), 0444), 0);
  MakeDirs(dir / "out");
  ASSERT_EQ(link((dir / "site/other.htm").c_str(), (dir / "out/page.htm").c_str()), 0);
  Seal({"site"});
  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(RunLogOf(dir).find("\n2 file(s) cleaned:\n"), std::string::npos) << RunLogOf(dir);
  EXPECT_NE(ReadFile(dir / "out/page.htm"), "<P>other</P>\n");
  struct stat out;
  ASSERT_EQ(lstat((dir / "out/page.htm").c_str(), &out), 0);
  EXPECT_EQ(out.st_nlink, 1u);
  EXPECT_EQ(ListFiles(dir / "out"), (Files{"other.htm", "page.htm"}));
}

// Without the right to add names to the output directory no temporary can be made: the file
// fails with its error line, even though the destination itself could be written, and keeps
// what it held. Root may add names anywhere, so then the tool runs as an ordinary user.
TEST_F(WholeDestination, DirectoryThatTakesNoNewNameFailsTheFile) {
  if (!OrdinaryRightsAvailable()) GTEST_SKIP() << "root here cannot give up its capabilities";
  WriteFile(dir / "site/page.htm", kPage);
  WriteFile(dir / "site/notes.txt", "new notes\n");
  WriteFile(dir / "out/page.htm", "earlier clean\n");
  WriteFile(dir / "out/notes.txt", "earlier copy\n");
  ASSERT_EQ(chmod((dir / "out").c_str(), 0555), 0);
  Seal({"site"});
  ToolRun run = RunToolWithOrdinaryRights({"/O:out", "site"}, dir.Path());
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find(Native("site/page.htm") +
                     ": HTML file; cleaning...\n\tError occurred; please check output\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(Native("site/notes.txt") +
                     ": non-HTML file; copying...\n\tError 5 occurred; please check output\n"),
            std::string::npos)
      << log;
  EXPECT_NE(run.err.find(Full(dir, "out/page.htm") + ": "), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(dir / "out/page.htm"), "earlier clean\n");
  EXPECT_EQ(ReadFile(dir / "out/notes.txt"), "earlier copy\n");
  EXPECT_EQ(ListFiles(dir / "out"), (Files{"notes.txt", "page.htm"}));
}

}  // namespace
