// --exclude and --dry-run as a user meets them: the console after the banner block, standard
// error, the run log's file lines and summary, the exit code and the output tree, which a dry
// run leaves as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_harness.h"
#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;

// The size line of an unchanged file of size bytes, ending with what.
std::string SameSize(int size, const std::string& what) {
  char line[64];
  snprintf(line, sizeof line, "%8d -> %8d -%8d ( 0%%)  ", size, size, 0);
  return line + what;
}

// The file lines of a run log: between the end of the walk's opening block and its closing one.
std::string FileLines(const std::string& log) {
  size_t begin = log.find("]\n\n");
  size_t end = log.rfind("\nFinished directory walk: ");
  if (begin == std::string::npos || end == std::string::npos || end < begin + 3) return log;
  return log.substr(begin + 3, end - begin - 3);
}

class ExcludeAndDryRun : public WalkCase {
 protected:
  // One file in each directory, one directory below another, so that both targets walk them in
  // the same order.
  void SetUp() override {
    WriteFile(dir / "site/index.html", "<p>a</p>");
    WriteFile(dir / "site/docs/os.path.html", "<p>os</p>");
    WriteFile(dir / "site/docs/drafts/d.html", "<p>draft</p>");
    WriteFile(dir / "site/docs/drafts/more/x.txt", "notes");
    Seal({"site"});
  }
};

TEST_F(ExcludeAndDryRun, ConsoleRunLogExitCodeAndOutputTree) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> inTheWay;  // files made below the fixture first
    int exitCode;
    std::vector<std::string> console;  // after the banner block
    std::string err;
    std::string fileLines;             // of the run log ({n:..} and {f:..} expanded)
    std::string logSummary;            // the end of the run log
    std::vector<std::string> written;  // every file of out/ afterwards
  } cases[] = {
      {"a name leaves out a directory's subtree at any depth",
       {"--exclude=drafts", "/S", "/O:out", "site"}, {}, 0,
       {SameSize(8, "{n:site/index.html}"), SameSize(9, "{n:site/docs/os.path.html}"),
        SameSize(17, "Total 2 files")},
       "",
       "{n:site/index.html}: HTML file; cleaning...\n"
       "\tOriginal:        8, cleaned:        8, diff: -     0 ( 0%)\n"
       "{n:site/docs/os.path.html}: HTML file; cleaning...\n"
       "\tOriginal:        9, cleaned:        9, diff: -     0 ( 0%)\n"
       "{n:site/docs/drafts/d.html}: excluded (pattern drafts)\n"
       "{n:site/docs/drafts/more/x.txt}: excluded (pattern drafts)\n",
       "4 file(s) seen overall\n2 file(s) cleaned:\n"
       "\tOriginal:       17, cleaned:       17, diff: -     0 ( 0%)\n",
       {"docs/os.path.html", "index.html"}},
      {"a path from the root, '*' taking dots but no separator; patterns add up",
       {"--exclude=docs/*.html", "--exclude=*.txt", "/S", "/O:out", "site"}, {}, 0,
       {SameSize(8, "{n:site/index.html}"), SameSize(12, "{n:site/docs/drafts/d.html}"),
        SameSize(20, "Total 2 files")},
       "",
       "{n:site/index.html}: HTML file; cleaning...\n"
       "\tOriginal:        8, cleaned:        8, diff: -     0 ( 0%)\n"
       "{n:site/docs/os.path.html}: excluded (pattern docs/*.html)\n"
       "{n:site/docs/drafts/d.html}: HTML file; cleaning...\n"
       "\tOriginal:       12, cleaned:       12, diff: -     0 ( 0%)\n"
       "{n:site/docs/drafts/more/x.txt}: excluded (pattern *.txt)\n",
       "4 file(s) seen overall\n2 file(s) cleaned:\n"
       "\tOriginal:       20, cleaned:       20, diff: -     0 ( 0%)\n",
       {"docs/drafts/d.html", "index.html"}},
      {"a pattern after the last path changes nothing, and says so",
       {"/S", "/O:out", "site", "--exclude=*"}, {}, 0,
       {SameSize(8, "{n:site/index.html}"), SameSize(9, "{n:site/docs/os.path.html}"),
        SameSize(12, "{n:site/docs/drafts/d.html}"),
        SameSize(5, "{n:site/docs/drafts/more/x.txt}"), SameSize(34, "Total 4 files")},
       "Warning: --exclude=* has no effect: no path follows it\n",
       "",
       "4 file(s) seen overall\n4 file(s) cleaned:\n"
       "\tOriginal:       34, cleaned:       34, diff: -     0 ( 0%)\n",
       {"docs/drafts/d.html", "docs/drafts/more/x.txt", "docs/os.path.html", "index.html"}},
      {"every file left out", {"--exclude=*", "/S", "/O:out", "site"}, {}, 0,
       {"No files processed for some unknown reason"},
       "",
       "{n:site/index.html}: excluded (pattern *)\n"
       "{n:site/docs/os.path.html}: excluded (pattern *)\n"
       "{n:site/docs/drafts/d.html}: excluded (pattern *)\n"
       "{n:site/docs/drafts/more/x.txt}: excluded (pattern *)\n",
       "4 file(s) seen overall\nNo files processed for some unknown reason\n",
       {}},
      {"a dry run says every decision and writes nothing",
       {"--dry-run", "--exclude=more", "/S", "/O:out", "site"}, {}, 0,
       {"{n:site/index.html}: HTML file; would be cleaned into {f:out/index.html}",
        "{n:site/docs/os.path.html}: HTML file; would be cleaned into {f:out/docs/os.path.html}",
        "{n:site/docs/drafts/d.html}: HTML file; would be cleaned into "
        "{f:out/docs/drafts/d.html}",
        "{n:site/docs/drafts/more/x.txt}: excluded (pattern more)",
        "Dry run: 3 file(s) would be cleaned or copied; nothing was written"},
       "",
       "{n:site/index.html}: HTML file; would be cleaned into {f:out/index.html}\n"
       "{n:site/docs/os.path.html}: HTML file; would be cleaned into {f:out/docs/os.path.html}\n"
       "{n:site/docs/drafts/d.html}: HTML file; would be cleaned into "
       "{f:out/docs/drafts/d.html}\n"
       "{n:site/docs/drafts/more/x.txt}: excluded (pattern more)\n",
       "4 file(s) seen overall\n"
       "Dry run: 3 file(s) would be cleaned or copied; nothing was written\n",
       {}},
      {"a quiet dry run says its summary alone; the run log has every decision, copies too",
       {"--dry-run", "-q", "/S", "/O:out", "site"}, {}, 0,
       {"Dry run: 4 file(s) would be cleaned or copied; nothing was written"},
       "",
       "{n:site/index.html}: HTML file; would be cleaned into {f:out/index.html}\n"
       "{n:site/docs/os.path.html}: HTML file; would be cleaned into {f:out/docs/os.path.html}\n"
       "{n:site/docs/drafts/d.html}: HTML file; would be cleaned into "
       "{f:out/docs/drafts/d.html}\n"
       "{n:site/docs/drafts/more/x.txt}: non-HTML file; would be copied to "
       "{f:out/docs/drafts/more/x.txt}\n",
       "4 file(s) seen overall\n"
       "Dry run: 4 file(s) would be cleaned or copied; nothing was written\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RemoveTree(dir / "out"));
    for (const std::string& path : c.inTheWay) WriteFile(dir / path, "in the way\n");
    std::string before = TreeChecksum(dir / "out");
    ToolRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    std::vector<std::string> console;
    for (const std::string& line : c.console) console.push_back(Expand(dir, line));
    EXPECT_EQ(ConsoleAfterBanner(run.out), console) << run.out;
    EXPECT_EQ(run.err, Expand(dir, c.err));
    std::string log = RunLogOf(dir);
    if (!c.fileLines.empty()) { EXPECT_EQ(FileLines(log), Expand(dir, c.fileLines)) << log; }
    std::string summary = Expand(dir, c.logSummary);
    EXPECT_EQ(log.size() >= summary.size() ? log.substr(log.size() - summary.size()) : log,
              summary)
        << log;
    EXPECT_EQ(ListFiles(dir / "out"), c.written);
    bool dryRun = c.args[0] == "--dry-run";
    if (dryRun) { EXPECT_EQ(TreeChecksum(dir / "out"), before) << "a dry run changed out/"; }
    // Not even the output directory is made.
    if (dryRun && c.inTheWay.empty()) { EXPECT_FALSE(PathExists(dir / "out")); }
  }
}

// What can fail without a write fails a dry run as it fails the real run: the same lines on
// standard error and in the run log's summary, the same exit code, and nothing made.
TEST_F(ExcludeAndDryRun, DryRunFailsWhereTheRealRunFails) {
  struct Case {
    const char* name;
    std::vector<std::string> args;      // after --dry-run, and for the real run
    std::vector<std::string> inTheWay;  // made below the fixture first ('/' at the end: a directory)
    int exitCode;
    std::string err;
  } cases[] = {
      {"a file where the output directory would be", {"/O:out/sub", "site"}, {"out/sub"}, 1,
       "Error: cannot use output directory {f:out/sub}: <directory>\n"},
      {"a file above the output directory", {"/O:out/sub/deep", "site"}, {"out/sub"}, 1,
       "Error: cannot use output directory {f:out/sub/deep}: <path>\n"},
      {"a file where a destination directory would be", {"/S", "/O:out", "site"}, {"out/docs"},
       3,
       "{n:site/docs/os.path.html}: cannot create destination directory {f:out/docs}\n"
       "{n:site/docs/drafts/d.html}: cannot create destination directory {f:out/docs/drafts}\n"
       "{n:site/docs/drafts/more/x.txt}: cannot create destination directory "
       "{f:out/docs/drafts/more}\n"},
      {"a directory where a destination file would be", {"/O:out", "site"}, {"out/index.html/"},
       3, "{n:site/index.html}: Cannot replace destination file {f:out/index.html}\n"},
      {"a path that names nothing", {"/O:out", "stie"}, {}, 3,
       "stie: no such file or directory\n"},
  };
  bool windows = CurrentTarget() == Target::kWin32;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The system's words for the two reasons, on each target.
    std::string err = c.err;
    for (auto reason : {std::make_pair(std::string("<directory>"),
                                       windows ? "Directory name invalid." : "Not a directory"),
                        std::make_pair(std::string("<path>"),
                                       windows ? "Path not found." : "No such file or directory")})
      if (err.find(reason.first) != std::string::npos)
        err.replace(err.find(reason.first), reason.first.size(), reason.second);
    err = Expand(dir, err);
    std::string summaries[2];  // the run logs after the command line: dry, real
    for (int real = 0; real < 2; ++real) {
      ASSERT_TRUE(RemoveTree(dir / "out"));
      for (const std::string& path : c.inTheWay) {
        if (path.back() == '/') MakeDirs(dir / path + "keep");
        else WriteFile(dir / path, "in the way\n");
      }
      std::string before = TreeChecksum(dir / "out");
      std::vector<std::string> args = c.args;
      if (!real) args.insert(args.begin(), "--dry-run");
      ToolRun run = Run(args);
      EXPECT_EQ(run.exitCode, c.exitCode) << (real ? "real run" : "dry run") << run.out << run.err;
      EXPECT_EQ(run.err, err) << (real ? "real run" : "dry run");
      if (!real) { EXPECT_EQ(TreeChecksum(dir / "out"), before) << "a dry run changed out/"; }
      std::string log = RunLogOf(dir);
      size_t arguments = log.find("Command line arguments: ");
      summaries[real] = log.substr(log.find('\n', arguments) + 1);
    }
    // What the two run logs say after their command lines differs only where the real run
    // cleaned or copied something.
    if (c.exitCode == 1) { EXPECT_EQ(summaries[0], summaries[1]); }
  }
}

// A dry run over an output tree of an earlier run: the up-to-date files are said to be so, a
// changed one would be cleaned again, and nothing of the tree changes, times included.
TEST_F(ExcludeAndDryRun, DryRunOverAnEarlierRunLeavesItAsItWas) {
  ToolRun first = Run({"/S", "/O:out", "site"});
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  SetWriteTime(dir / "out/docs/os.path.html", 1000);  // older than its source
  std::string before = TreeChecksum(dir / "out");
  long time = WriteTime(dir / "out/index.html");
  ToolRun run = Run({"--dry-run", "/U", "/S", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(ConsoleAfterBanner(run.out),
            (std::vector<std::string>{
                Expand(dir, "{n:site/index.html}: up to date"),
                Expand(dir, "{n:site/docs/os.path.html}: HTML file; would be cleaned into "
                            "{f:out/docs/os.path.html}"),
                Expand(dir, "{n:site/docs/drafts/d.html}: up to date"),
                Expand(dir, "{n:site/docs/drafts/more/x.txt}: up to date"),
                "Dry run: 1 file(s) would be cleaned or copied; nothing was written"}))
      << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(TreeChecksum(dir / "out"), before);
  EXPECT_EQ(WriteTime(dir / "out/index.html"), time);
  EXPECT_EQ(WriteTime(dir / "out/docs/os.path.html"), 1000);
}

// The report page of a run with a dry walk says that nothing was written, and names the
// exclusions and the dry run among each input's switches.
TEST_F(ExcludeAndDryRun, ReportPageSaysADryRun) {
  ToolRun run = Run({"--report=report.htm", "/S", "/O:out", "--exclude=more", "site",
                     "--dry-run", "site/docs"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(PathExists(dir / "out/docs/os.path.html"));  // by the real walk
  EXPECT_FALSE(PathExists(dir / "out/os.path.html"));       // not by the dry one
  std::string page = ReadFile(dir / "report.htm");
  EXPECT_NE(page.find("Dry run: nothing was written."), std::string::npos);
  EXPECT_NE(page.find(" /J:0 --exclude=more</td>"), std::string::npos) << page;
  EXPECT_NE(page.find(" /J:0 --exclude=more --dry-run</td>"), std::string::npos) << page;
}

TEST_F(ExcludeAndDryRun, EmptyPatternIsRefusedBeforeAnyWalk) {
  ToolRun run = Run({"--exclude=", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Error: --exclude= needs a pattern -- aborting\n");
  EXPECT_FALSE(PathExists(dir / "out"));
  EXPECT_FALSE(PathExists(dir / ".qlet.log"));
}

}  // namespace
