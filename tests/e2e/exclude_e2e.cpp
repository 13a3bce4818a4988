// --exclude as a user meets it: the console after the banner block, standard error, the run
// log's file lines and summary, the exit code and the output tree.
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

class Exclude : public WalkCase {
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

TEST_F(Exclude, ConsoleRunLogExitCodeAndOutputTree) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> console;  // after the banner block
    std::string err;
    std::string fileLines;             // of the run log ({n:..} and {f:..} expanded)
    std::string logSummary;            // the end of the run log
    std::vector<std::string> written;  // every file of out/ afterwards
  } cases[] = {
      {"a name leaves out a directory's subtree at any depth",
       {"--exclude=drafts", "/S", "/O:out", "site"}, 0,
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
       {"--exclude=docs/*.html", "--exclude=*.txt", "/S", "/O:out", "site"}, 0,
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
       {"/S", "/O:out", "site", "--exclude=*"}, 0,
       {SameSize(8, "{n:site/index.html}"), SameSize(9, "{n:site/docs/os.path.html}"),
        SameSize(12, "{n:site/docs/drafts/d.html}"),
        SameSize(5, "{n:site/docs/drafts/more/x.txt}"), SameSize(34, "Total 4 files")},
       "Warning: --exclude=* has no effect: no path follows it\n",
       "",
       "4 file(s) seen overall\n4 file(s) cleaned:\n"
       "\tOriginal:       34, cleaned:       34, diff: -     0 ( 0%)\n",
       {"docs/drafts/d.html", "docs/drafts/more/x.txt", "docs/os.path.html", "index.html"}},
      {"every file left out", {"--exclude=*", "/S", "/O:out", "site"}, 0,
       {"No files processed for some unknown reason"},
       "",
       "{n:site/index.html}: excluded (pattern *)\n"
       "{n:site/docs/os.path.html}: excluded (pattern *)\n"
       "{n:site/docs/drafts/d.html}: excluded (pattern *)\n"
       "{n:site/docs/drafts/more/x.txt}: excluded (pattern *)\n",
       "4 file(s) seen overall\nNo files processed for some unknown reason\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RemoveTree(dir / "out"));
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
  }
}

TEST_F(Exclude, EmptyPatternIsRefusedBeforeAnyWalk) {
  ToolRun run = Run({"--exclude=", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Error: --exclude= needs a pattern -- aborting\n");
  EXPECT_FALSE(PathExists(dir / "out"));
  EXPECT_FALSE(PathExists(dir / ".qlet.log"));
}

}  // namespace
