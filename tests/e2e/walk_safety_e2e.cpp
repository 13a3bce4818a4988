// The walk never destroys its own input: a destination that is the source file itself, an
// output directory inside the walked tree, and links to directories.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;
using Files = std::vector<std::string>;

const char kPage[] = "<HTML>  <BODY>  <P>Hello</P>  </BODY>  </HTML>\n";

class WalkSafety : public WalkCase {
 protected:
  void SetUp() override {
    WriteFile(dir / "site/index.htm", kPage);
    WriteFile(dir / "site/notes.txt", "notes\n");
    WriteFile(dir / "site/docs/guide.htm", kPage);
  }
};

TEST_F(WalkSafety, DestinationThatIsTheSourceIsSkippedWhateverItsSpelling) {
  ASSERT_EQ(symlink("site", (dir / "alias").c_str()), 0);
  Seal({"site"});
  std::vector<std::string> spellings = {"/O:site", "/O:./site/", "/O:site/docs/../../site",
                                        "/O:alias"};
  // Windows folds the case of names; Linux does not, so SITE would be another directory there.
  if (CurrentTarget() == Target::kWin32) spellings.push_back("/O:SITE");
  for (const std::string& output : spellings) {
    ToolRun run = Run({"/S", "/Z", output, "site"});
    EXPECT_EQ(run.exitCode, 0) << output << run.out << run.err;
    std::string log = RunLogOf(dir);
    for (const char* name : {"site/index.htm", "site/notes.txt", "site/docs/guide.htm"})
      EXPECT_NE(log.find(Native(name) + ": destination is the source file -- skipped\n"),
                std::string::npos)
          << output << " " << name << "\n" << log;
    EXPECT_EQ(log.find("cleaning..."), std::string::npos) << output << log;
    EXPECT_NE(log.find("\n3 file(s) seen overall\nNo files processed for some unknown reason"),
              std::string::npos)
        << output << log;
  }
}

TEST_F(WalkSafety, DestinationHardLinkedToTheSourceIsSkipped) {
  Seal({"site"});
  MakeDirs(dir / "out");
  ASSERT_EQ(link((dir / "site/notes.txt").c_str(), (dir / "out/notes.txt").c_str()), 0);
  ToolRun run = Run({"/O:out", "site"});
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find(Native("site/notes.txt") + ": destination is the source file -- skipped\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\n1 file(s) cleaned:\n"), std::string::npos) << log;
  EXPECT_EQ(ReadFile(dir / "site/notes.txt"), "notes\n");
}

// The output directory is never walked. Its files belong to the walked tree all the same, where
// a walk of every subdirectory would reach them: a second run refuses to replace them, since
// nothing tells the user's files from those of the first run. A dotted directory is no part of
// the walk, and its files are replaced as in any output tree.
TEST_F(WalkSafety, OutputDirectoryInsideTheWalkedTreeIsNotWalked) {
  Seal({"site"});
  for (const std::string output : {"site/out", "site/.out"}) {
    const bool reached = output == "site/out";
    for (int pass = 0; pass < 2; ++pass) {
      ToolRun run = Run({"/S", "/O:" + output, "site"});
      const bool refused = reached && pass == 1;
      EXPECT_EQ(run.exitCode, refused ? 3 : 0) << output << run.out << run.err;
      EXPECT_EQ(ListFiles(dir / output), (Files{"docs/guide.htm", "index.htm", "notes.txt"}))
          << output << " pass " << pass;
      std::string log = RunLogOf(dir);
      EXPECT_NE(log.find("\nFinished directory walk: 2 directories, 3 files seen\n"),
                std::string::npos)
          << output << " pass " << pass << log;
      for (const char* file : {"index.htm", "notes.txt", "docs/guide.htm"}) {
        std::string line = Native("site/" + std::string(file)) + ": destination " +
                           Full(dir, output + "/" + file) + " is a source file -- skipped\n";
        EXPECT_EQ(log.find(line) != std::string::npos, refused) << output << " pass " << pass << log;
        EXPECT_EQ(run.err.find(line) != std::string::npos, refused) << output << run.err;
      }
    }
    // What is left of the source tree must be what it was.
    ASSERT_TRUE(RemoveTree(dir / output));
  }
}

TEST_F(WalkSafety, LinksToDirectoriesAreNotFollowedLinksToFilesAre) {
  WriteFile(dir / "elsewhere/far.htm", kPage);
  ASSERT_EQ(symlink("../elsewhere", (dir / "site/linkdir").c_str()), 0);
  ASSERT_EQ(symlink("..", (dir / "site/docs/loop").c_str()), 0);
  ASSERT_EQ(symlink("../elsewhere/far.htm", (dir / "site/linked.htm").c_str()), 0);
  Seal({"site", "elsewhere"});
  ToolRun run = Run({"/S", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find(Native("site/linked.htm") + ": HTML file; cleaning...\n"), std::string::npos)
      << log;
  EXPECT_TRUE(PathExists(dir / "out/linked.htm"));
  EXPECT_EQ(log.find("far.htm"), std::string::npos) << log;
  // Each link to a directory is one line, a skip: nothing of what lies behind it.
  EXPECT_EQ(Count(log, Native("site/linkdir") + ": link to a directory -- skipped\n"), 1) << log;
  EXPECT_EQ(Count(log, Native("site/docs/loop") + ": link to a directory -- skipped\n"), 1) << log;
  EXPECT_EQ(Count(log, "loop"), 1) << log;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ListFiles(dir / "out"),
            (Files{"docs/guide.htm", "index.htm", "linked.htm", "notes.txt"}));
}

// Linux names may hold a backslash, which both targets read as a separator: a directory named
// x\..\..\elsewhere would lead the walk out of the tree, and its copies out of the output tree.
TEST_F(WalkSafety, DirectoryNamesHoldingASeparatorAreNotEntered) {
  MakeDirs(dir / "site/x");
  MakeDirs(dir / "site/x\\..\\..\\elsewhere");
  WriteFile(dir / "elsewhere/far.htm", kPage);
  Seal({"site", "elsewhere"});
  ToolRun run = Run({"/S", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  std::string log = RunLogOf(dir);
  EXPECT_EQ(log.find("far.htm"), std::string::npos) << log;
  EXPECT_NE(log.find("\nFinished directory walk: 3 directories, 3 files seen\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(ListFiles(dir / "out"), (Files{"docs/guide.htm", "index.htm", "notes.txt"}));
}

// Files that the user may not read are still recognised as the destination itself: neither
// their attributes nor their content may be touched. Root reads everything, so then the tool
// runs with the file rights of an ordinary user.
TEST_F(WalkSafety, UnreadableSourceThatIsTheDestinationIsLeftAlone) {
  if (!OrdinaryRightsAvailable()) GTEST_SKIP() << "root here cannot give up its capabilities";
  WriteFile(dir / "site/locked.txt", "locked\n");
  WriteFile(dir / "site/locked.htm", kPage);
  ASSERT_EQ(chmod((dir / "site/locked.txt").c_str(), 0), 0);
  ASSERT_EQ(chmod((dir / "site/locked.htm").c_str(), 0), 0);
  Seal({"site"});
  ToolRun run = RunToolWithOrdinaryRights({"/O:site", "site"}, dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  std::string log = RunLogOf(dir);
  for (const char* name : {"site/locked.htm", "site/locked.txt", "site/index.htm"})
    EXPECT_NE(log.find(Native(name) + ": destination is the source file -- skipped\n"),
              std::string::npos)
        << name << "\n" << log;
}

// A file system of its own mounted at a directory for one case, and taken away again. Two of
// them number their root 1 and their first files 2, 3, ... alike.
class cScopedMount {
 public:
  explicit cScopedMount(const std::string& path) : path_(path) {
    MakeDirs(path);
    mounted_ = mount("quillet-test", path.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  ~cScopedMount() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

// Under Wine the Unix file systems outside the drive's own share the volume serial number 0: the
// two roots and their first files then carry one number each, and are still two.
TEST_F(WalkSafety, FilesOfTwoFileSystemsWithOneNumberAreTwo) {
  cScopedMount source(dir / "mounted/src"), output(dir / "mounted/out");
  if (!source.Mounted() || !output.Mounted()) GTEST_SKIP() << "no file system can be mounted here";
  WriteFile(dir / "mounted/src/a.htm", kPage);
  WriteFile(dir / "mounted/src/b.txt", "notes\n");
  const std::string before = TreeChecksum(dir / "mounted/src");
  for (const char* workers : {"/J:1", "/J:4"}) {
    ToolRun run = RunTool({workers, "/Z", "/O:out", "src"}, dir / "mounted");
    EXPECT_EQ(run.exitCode, 0) << workers << run.out << run.err;
    std::string log = FoldLineEnds(ReadFile(dir / "mounted/.qlet.log"));
    EXPECT_NE(log.find(Native("src/a.htm") + ": HTML file; cleaning...\n"), std::string::npos)
        << workers << log;
    EXPECT_NE(log.find(Native("src/b.txt") + ": non-HTML file; copying...\n"), std::string::npos)
        << workers << log;
    EXPECT_EQ(ListFiles(dir / "mounted/out"), (Files{"a.htm", "b.txt"})) << workers;
    EXPECT_EQ(TreeChecksum(dir / "mounted/src"), before) << workers;
  }
}

}  // namespace
