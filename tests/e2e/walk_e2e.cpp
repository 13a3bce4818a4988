// The walk of an input path as a user meets it: directory, wildcard and single-file arguments
// with and without /S, a path that names nothing, the mirrored tree, and the run log's walk
// blocks and summary.
#include <gtest/gtest.h>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;
using Files = std::vector<std::string>;

// Ends its line with a bare LF. A cleaned page gets CR LF line ends, so these tests compare this
// text with a source that must stay untouched, never with a cleaned copy.
const char kPage[] = "<HTML><BODY><P>Hello</P></BODY></HTML>\n";
// The length is given because the bytes hold a NUL: built from the literal alone, the string would
// end after nine bytes. The CR, LF, 0x1a and 0xff bytes would show a copy that went through text
// conversion.
const std::string kBinary("GIF89a\r\n\x1a\0\xff\r\r\n", 13);

// The tree that each test of this fixture walks. SetUp runs anew before each of them; a test then
// runs the tool with /O:out and compares the files below out, the run log and the console with
// what the tree holds.
class Walk : public WalkCase {
 protected:
  // site: root files with one dot (index.htm, logo.gif), README without a dot, a.b.htm with
  // two, and two levels of subdirectories.
  void SetUp() override {
    WriteFile(dir / "site/index.htm", kPage);
    WriteFile(dir / "site/logo.gif", kBinary);
    WriteFile(dir / "site/README", "no dot\n");
    WriteFile(dir / "site/a.b.htm", kPage);
    WriteFile(dir / "site/docs/guide.htm", kPage);
    WriteFile(dir / "site/docs/deep/index.htm", kPage);
    WriteFile(dir / "site/docs/deep/notes.txt", "notes\n");
    // Comes after the last write, when the input tree has its final contents.
    Seal({"site"});
  }
};

TEST_F(Walk, DirectoryArgumentTakesOnlyTheTopFilesWithoutRecursion) {
  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  // Lists are compared element by element, so the order counts: upper case sorts before lower
  // case, which puts README first. Nothing below docs may appear.
  EXPECT_EQ(ListFiles(dir / "out"), (Files{"README", "a.b.htm", "index.htm", "logo.gif"}));
  EXPECT_EQ(ReadFile(dir / "out/logo.gif"), kBinary);
  std::string log = RunLogOf(dir);
  // The root itself counts as a directory, so a walk without /S reports 1.
  EXPECT_NE(log.find("\nFinished directory walk: 1 directories, 4 files seen\n"), std::string::npos)
      << log;
  EXPECT_NE(run.out.find("  " + Native("site/index.htm") + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  " + Native("site/logo.gif") + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  Total 4 files\n"), std::string::npos) << run.out;
}

TEST_F(Walk, DirectoryArgumentWithRecursionMirrorsTheTreeAndMakesItsParents) {
  // Neither out nor out/mirror exists yet, so the run has to make both levels before it can write
  // the first file.
  ToolRun run = Run({"/S", "/O:out/mirror", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(ListFiles(dir / "out/mirror"),
            (Files{"README", "a.b.htm", "docs/deep/index.htm", "docs/deep/notes.txt", "docs/guide.htm",
                   "index.htm", "logo.gif"}));
  EXPECT_EQ(ReadFile(dir / "out/mirror/docs/deep/notes.txt"), "notes\n");
  std::string log = RunLogOf(dir);
  // The directories are site, docs and docs/deep; the files are 4 in the root, 1 in docs and 2 in
  // docs/deep.
  EXPECT_NE(log.find("\nFinished directory walk: 3 directories, 7 files seen\n"), std::string::npos)
      << log;
  // Copied files such as logo.gif and notes.txt count as cleaned too, so both numbers are 7.
  EXPECT_NE(log.find("\n7 file(s) seen overall\n7 file(s) cleaned:\n"), std::string::npos) << log;
}

// A typed pattern matches as the platform's shells match it: a name with two dots is taken on
// both; one without a dot only by dir on Windows, whose "*.*" takes every name.
TEST_F(Walk, TypedPatternMatchesAsTheShellsDo) {
  ToolRun run = Run({"/S", "/O:out", "site/*.*"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find(Native("site/a.b.htm") + ": HTML file; cleaning...\n"), std::string::npos)
      << log;
  EXPECT_TRUE(PathExists(dir / "out/a.b.htm"));
  EXPECT_TRUE(PathExists(dir / "out/index.htm"));
  EXPECT_EQ(PathExists(dir / "out/README"), CurrentTarget() == Target::kWin32);
  EXPECT_EQ(log.find("README") != std::string::npos, CurrentTarget() == Target::kWin32) << log;
}

TEST_F(Walk, ArgumentFormsChooseRootAndPattern) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* opening;  // "Starting directory walk: " line, root and pattern
    Files produced;       // files below out
  } cases[] = {
      {"Wildcard", {"/O:out", "site/*.htm"}, "*.htm in [site]", {"a.b.htm", "index.htm"}},
      {"WildcardRecursive",
       {"/S", "/O:out", "site/*.htm"},
       "*.htm in [site]",
       {"a.b.htm", "docs/deep/index.htm", "docs/guide.htm", "index.htm"}},
      {"SingleFile", {"/O:out", "site/index.htm"}, "index.htm in [site]", {"index.htm"}},
      {"SingleFileRecursive",
       {"/S", "/O:out", "site/index.htm"},
       "index.htm in [site]",
       {"docs/deep/index.htm", "index.htm"}},
      {"SingleFileBelow", {"/O:out", "site/docs/guide.htm"}, "guide.htm in [site/docs]",
       {"guide.htm"}},
      {"AllFilesPatternBelow", {"/O:out", "site/docs/*.*"}, "*.* in [site/docs]",
       {"guide.htm"}},
  };
  for (const Case& c : cases) {
    ToolRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, 0) << c.name << run.out << run.err;
    std::string log = RunLogOf(dir);
    std::string opening = std::string("\nStarting directory walk: ") + c.opening + "=[";
    EXPECT_NE(log.find(opening), std::string::npos) << c.name << "\n" << log;
    EXPECT_EQ(ListFiles(dir / "out"), c.produced) << c.name;
    ASSERT_TRUE(RemoveTree(dir / "out"));
  }
}

using MirroredTree = WalkCase;

// Names that real sites are full of: no dot, several dots, a dotted name, an excluded extension.
TEST_F(MirroredTree, EveryFileOfADirectoryIsMirroredOrExcludedWithItsMessage) {
  const std::string script = "/*! jQuery v3.6.0 */!function(e){return e<1?\"<a>\":e}(window);";
  const std::string notes = "Title\r\n=====\r\n\x1a\xff";
  WriteFile(dir / "site/README", kBinary);
  WriteFile(dir / "site/a.b.htm", "<P>Hello</P>\n");
  WriteFile(dir / "site/jquery-3.6.0.min.js", script);
  WriteFile(dir / "site/notes.rst.txt", notes);
  WriteFile(dir / "site/.hidden.htm", kPage);
  WriteFile(dir / "site/x.BAK", "old\n");
  Seal({"site"});
  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(ListFiles(dir / "out"), (Files{"README", "a.b.htm", "jquery-3.6.0.min.js", "notes.rst.txt"}));
  EXPECT_EQ(ReadFile(dir / "out/a.b.htm"), "<P>Hello</P>\r\n");  // cleaned: CR LF line ends
  EXPECT_EQ(ReadFile(dir / "out/README"), kBinary);
  EXPECT_EQ(ReadFile(dir / "out/notes.rst.txt"), notes);
  // ".js" is an HTML-type extension: the script goes through the engine, which leaves it as it is.
  EXPECT_EQ(ReadFile(dir / "out/jquery-3.6.0.min.js"), script);
  std::string log = RunLogOf(dir);
  for (const char* line : {"site/README: non-HTML file; copying...\n", "site/a.b.htm: HTML file; cleaning...\n",
                           "site/jquery-3.6.0.min.js: script file, the text of one SCRIPT; copying unchanged...\n",
                           "site/notes.rst.txt: non-HTML file; copying...\n",
                           "site/.hidden.htm: excluded (dotted name)\n", "site/x.BAK: excluded (extension)\n"})
    EXPECT_NE(log.find(Native(line)), std::string::npos) << line << log;
  EXPECT_NE(log.find("\nFinished directory walk: 1 directories, 6 files seen\n"), std::string::npos) << log;
}

TEST_F(Walk, PathThatNamesNothingStartsNoWalk) {
  ToolRun run = Run({"/S", "/O:out", "missing"});
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  EXPECT_EQ(run.err, "missing: no such file or directory\n");
  EXPECT_NE(run.out.find("No matching files\n"), std::string::npos) << run.out;
  std::string log = RunLogOf(dir);
  EXPECT_EQ(log.find("Starting directory walk"), std::string::npos) << log;
  // The error line is followed at once by the summary, so no walk block can stand between them.
  EXPECT_NE(log.find("\nmissing: no such file or directory\n0 file(s) seen overall\nNo matching files\n"),
            std::string::npos)
      << log;
  EXPECT_FALSE(PathExists(dir / "out"));
}

// The default output directory and the run log lie in the walked directory and are left out.
TEST(WalkCurrentDirectory, DefaultOutputAndRunLogAreNotWalked) {
  ScopedTempDir dir;
  WriteFile(dir / "index.htm", kPage);
  WriteFile(dir / "docs/guide.htm", kPage);
  std::string before = TreeChecksum(dir / "docs");
  for (int pass = 0; pass < 2; ++pass) {
    ToolRun run = RunTool({"/S", "."}, dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.err.find("Warning: no output directory given -- using .output\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ListFiles(dir / ".output"), (Files{"docs/guide.htm", "index.htm"})) << pass;
    std::string log = RunLogOf(dir);
    EXPECT_EQ(log.find(".output" + std::string(1, Separator())), std::string::npos) << log;
    // The run log is a dotted name: excluded with its message, never copied.
    EXPECT_NE(log.find(Native("./.qlet.log") + ": excluded (dotted name)\n"), std::string::npos) << log;
  }
  EXPECT_EQ(ReadFile(dir / "index.htm"), kPage);
  EXPECT_EQ(TreeChecksum(dir / "docs"), before);
}

// One copied file: the whole run log after its header, and the console lines.
TEST(WalkLog, OpeningAndClosingBlocksAndSummary) {
  ScopedTempDir dir;
  WriteFile(dir / "site/only.txt", "0123456789");
  std::string before = TreeChecksum(dir / "site");
  ToolRun run = RunTool({"/O:out", "site", "missing"}, dir.Path());
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  // Used twice below: with a single file of ten bytes, the file's own line and the total are the
  // same.
  const std::string sizes = "\tOriginal:       10, cleaned:       10, diff: -     0 ( 0%)";
  // The missing path is reported after the walk of site has closed. It adds nothing to the files
  // seen, but it makes the exit code 3.
  std::string expected = "Command line arguments: /O:out site missing \n" + SeparatorLine() +
                         "\nStarting directory walk: *.* in [site]=[" + Full(dir, "site") +
                         "]\n\n" + Native("site/only.txt") + ": non-HTML file; copying...\n" +
                         sizes + "\n\nFinished directory walk: 1 directories, 1 files seen\n" +
                         SeparatorLine() + "\nmissing: no such file or directory\n" +
                         "1 file(s) seen overall\n1 file(s) cleaned:\n" +
                         sizes + "\n";
  std::string log = RunLogOf(dir);
  size_t start = log.find("Command line arguments: ");
  ASSERT_NE(start, std::string::npos) << log;
  // Compares everything from the arguments line to the end of the log, so an extra line anywhere
  // after the header fails the test.
  EXPECT_EQ(log.substr(start), expected);
  EXPECT_NE(run.out.find("\n      10 ->       10 -       0 ( 0%)  " + Native("site/only.txt") +
                         "\n      10 ->       10 -       0 ( 0%)  Total 1 files\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(TreeChecksum(dir / "site"), before);
}

}  // namespace
