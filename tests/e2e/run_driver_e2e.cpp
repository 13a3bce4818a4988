// The run driver as a user meets it: the banner block, the exit codes and the summary of whole
// runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_harness.h"
#include "e2e/walk_e2e_support.h"

namespace {

const char kNoInputError[] = "Error: no input files/directory given -- aborting\n";

TEST(RunDriver, NoArgumentsPrintsBannerAndExitsWithTwo) {
  ScopedTempDir dir;
  ToolRun run = RunTool({}, dir.Path());
  EXPECT_EQ(run.exitCode, 2);
  // The banner, the copyright notice, the help hint with the web address and a mailto link,
  // an empty line; the error on standard error: the notice and the addresses are build settings.
  std::vector<std::string> lines;
  for (size_t at = 0; at < run.out.size();) {
    size_t end = run.out.find('\n', at);
    if (end == std::string::npos) end = run.out.size();
    lines.push_back(run.out.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[0], "Quillet 1.20.015 (build 2000.305.18.29 RELEASE)");
  EXPECT_FALSE(lines[1].empty());
  // A POSIX shell would take /? for a pattern, so the Linux banner names --help.
  const std::string hint = CurrentTarget() == Target::kWin32 ? "Type Quillet /? for help. "
                                                              : "Type quillet --help for help. ";
  EXPECT_EQ(lines[2].compare(0, hint.size(), hint), 0) << lines[2];
  size_t mailto = lines[2].find(", mailto:");
  ASSERT_NE(mailto, std::string::npos) << lines[2];
  EXPECT_GT(mailto, hint.size()) << "no web address: " << lines[2];
  EXPECT_GT(lines[2].size(), mailto + 9) << "no e-mail address: " << lines[2];
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(run.err, kNoInputError);
  EXPECT_EQ(run.out.back(), '\n');
  EXPECT_FALSE(PathExists(dir / ".qlet.log"));
}

TEST(RunDriver, OnlySwitchesIsLikeNoArguments) {
  ScopedTempDir dir;
  ToolRun run = RunTool({"/S", "-U", "/"}, dir.Path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, kNoInputError);
  EXPECT_FALSE(PathExists(dir / ".qlet.log"));
}

// Outcomes of whole runs over a small tree with one file per directory (so that the order of
// the lines is the same on both targets): the console after the banner block, standard error,
// the end of the run log and the exit code.
namespace outcomes {

using namespace walk_e2e;

std::string SizeLine(int size, const std::string& what) {
  char line[64];
  snprintf(line, sizeof line, "%8d -> %8d -%8d ( 0%%)  ", size, size, 0);
  return line + what;
}

class Outcome : public WalkCase {};

TEST_F(Outcome, ExitCodeConsoleAndRunLogOfEachOutcome) {
  // The system's own words on each target.
  const std::string pathNotFound =
      CurrentTarget() == Target::kWin32 ? "Path not found." : "No such file or directory";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> inTheWay;  // out/... made as files ('/' at the end: directories)
    int exitCode;
    std::vector<std::string> console;
    std::string err;
    std::string logTail;
    std::vector<std::string> written;  // files of out/ that hold their source's bytes
  } cases[] = {
      {"every file succeeds", {"/S", "/O:out", "site"}, {}, 0,
       {SizeLine(10, "{n:site/a.txt}"), SizeLine(20, "{n:site/docs/b.txt}"),
        SizeLine(30, "{n:site/docs/more/c.txt}"), SizeLine(60, "Total 3 files")},
       "",
       "\n3 file(s) seen overall\n3 file(s) cleaned:\n"
       "\tOriginal:       60, cleaned:       60, diff: -     0 ( 0%)\n",
       {"a.txt", "docs/b.txt", "docs/more/c.txt"}},
      {"a destination directory cannot be made", {"/S", "/O:out", "site"}, {"out/docs/more"}, 3,
       {SizeLine(10, "{n:site/a.txt}"), SizeLine(20, "{n:site/docs/b.txt}"),
        SizeLine(30, "Total 2 files"), "1 file(s) could not be processed; see .qlet.log"},
       "{n:site/docs/more/c.txt}: cannot create destination directory {f:out/docs/more}\n",
       "\n{n:site/docs/more/c.txt}: cannot create destination directory {f:out/docs/more}\n"
       "\nFinished directory walk: 3 directories, 3 files seen\n" + SeparatorLine() +
           "\n3 file(s) seen overall\n2 file(s) cleaned:\n"
           "\tOriginal:       30, cleaned:       30, diff: -     0 ( 0%)\n"
           "1 file(s) could not be processed; see .qlet.log\n",
       {"a.txt", "docs/b.txt"}},
      {"a destination cannot be replaced", {"/S", "/O:out", "site"}, {"out/docs/b.txt/"}, 3,
       {SizeLine(10, "{n:site/a.txt}"), SizeLine(30, "{n:site/docs/more/c.txt}"),
        SizeLine(40, "Total 2 files"), "1 file(s) could not be processed; see .qlet.log"},
       "{n:site/docs/b.txt}: Cannot replace destination file {f:out/docs/b.txt}\n",
       "\n3 file(s) seen overall\n2 file(s) cleaned:\n"
       "\tOriginal:       40, cleaned:       40, diff: -     0 ( 0%)\n"
       "1 file(s) could not be processed; see .qlet.log\n",
       {"a.txt", "docs/more/c.txt"}},
      // said once, before any file, and the run ends as the other /O: errors end it
      {"the output directory lies below a file", {"/O:out/sub", "site"}, {"out"}, 1,
       {},
       "Error: cannot use output directory {f:out/sub}: " + pathNotFound + "\n",
       "Command line arguments: /O:out/sub site \nError: cannot use output directory "
       "{f:out/sub}: " + pathNotFound + "\n",
       {}},
      {"an input path names nothing", {"/O:out", "stie"}, {}, 3,
       {"No matching files"},
       "stie: no such file or directory\n",
       "Command line arguments: /O:out stie \nstie: no such file or directory\n"
       "0 file(s) seen overall\nNo matching files\n",
       {}},
      {"a missing path before a good one", {"/O:out", "stie", "site"}, {}, 3,
       {SizeLine(10, "{n:site/a.txt}"), SizeLine(10, "Total 1 files")},
       "stie: no such file or directory\n",
       "\n1 file(s) seen overall\n1 file(s) cleaned:\n"
       "\tOriginal:       10, cleaned:       10, diff: -     0 ( 0%)\n",
       {"a.txt"}},
  };
  WriteFile(dir / "site/a.txt", std::string(10, 'a'));
  WriteFile(dir / "site/docs/b.txt", std::string(20, 'b'));
  WriteFile(dir / "site/docs/more/c.txt", std::string(30, 'c'));
  Seal({"site"});
  for (const Case& c : cases) {
    ASSERT_TRUE(RemoveTree(dir / "out"));
    for (const std::string& path : c.inTheWay) {
      if (path.back() == '/') MakeDirs(dir / path);
      else WriteFile(dir / path, "in the way\n");
    }
    ToolRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.out << run.err;
    std::vector<std::string> console;
    for (const std::string& line : c.console) console.push_back(Expand(dir, line));
    EXPECT_EQ(ConsoleAfterBanner(run.out), console) << c.name << "\n" << run.out;
    EXPECT_EQ(run.out.back(), '\n') << c.name;
    EXPECT_EQ(run.err, Expand(dir, c.err)) << c.name;
    std::string log = RunLogOf(dir), tail = Expand(dir, c.logTail);
    EXPECT_EQ(log.size() >= tail.size() ? log.substr(log.size() - tail.size()) : log, tail)
        << c.name << "\n" << log;
    for (const std::string& file : c.written)
      EXPECT_EQ(ReadFile(dir / ("out/" + file)), ReadFile(dir / ("site/" + file)))
          << c.name << " " << file;
  }
}

// A file named as the output directory: said once, in the system's words, before any file is
// looked at; nothing is walked and the run ends with exit code 1.
TEST_F(Outcome, OutputDirectoryThatIsAFileIsSaidOnce) {
  WriteFile(dir / "site/a.txt", std::string(10, 'a'));
  WriteFile(dir / "site/docs/b.txt", std::string(20, 'b'));
  Seal({"site"});
  WriteFile(dir / "out", "in the way\n");
  ToolRun run = Run({"/S", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_EQ(ConsoleAfterBanner(run.out), std::vector<std::string>{}) << run.out;
  const std::string line =
      "Error: cannot use output directory " + Full(dir, "out") + ": " +
      (CurrentTarget() == Target::kWin32 ? "Directory name invalid." : "Not a directory") + "\n";
  EXPECT_EQ(run.err, line);
  std::string log = RunLogOf(dir);
  EXPECT_EQ(log.substr(log.find("Command line arguments: ")),
            "Command line arguments: /S /O:out site \n" + line);
  EXPECT_EQ(ReadFile(dir / "out"), "in the way\n");
}

// A directory typed with trailing separators, as shell completion writes it, is walked as the
// directory; the run log keeps the argument as typed. A file with a separator names nothing.
TEST_F(Outcome, TrailingSeparatorsOfADirectoryArgument) {
  WriteFile(dir / "site/a.txt", std::string(10, 'a'));
  Seal({"site"});
  for (const std::string typed : {"site/", "site//", "site\\", "site\\/"}) {
    ASSERT_TRUE(RemoveTree(dir / "out"));
    ToolRun run = Run({"/O:out", typed});
    EXPECT_EQ(run.exitCode, 0) << typed << "\n" << run.out << run.err;
    EXPECT_EQ(ConsoleAfterBanner(run.out),
              (std::vector<std::string>{SizeLine(10, Native("site/a.txt")),
                                        SizeLine(10, "Total 1 files")}))
        << typed;
    EXPECT_EQ(run.err, "") << typed;
    std::string log = RunLogOf(dir);
    EXPECT_NE(log.find("Command line arguments: /O:out " + typed + " \n" + SeparatorLine() +
                       "\nStarting directory walk: *.* in [site]=[" + Full(dir, "site") + "]\n"),
              std::string::npos)
        << typed << "\n" << log;
    EXPECT_EQ(ReadFile(dir / "out/a.txt"), std::string(10, 'a')) << typed;
  }
  ToolRun run = Run({"/O:out", "site/a.txt/"});
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  EXPECT_EQ(run.err, "site/a.txt/: no such file or directory\n");
}

// The run log cannot be created: the summary sends the user to the lines above.
TEST_F(Outcome, FailureLineNamesTheConsoleWhenTheRunLogFellBack) {
  WriteFile(dir / "site/a.txt", std::string(10, 'a'));
  Seal({"site"});
  MakeDirs(dir / ".qlet.log");
  MakeDirs(dir / "out/a.txt");
  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  const std::string line = "1 file(s) could not be processed; see the run log above\n";
  EXPECT_EQ(Count(run.out, line), 2) << run.out;
  EXPECT_EQ(run.out.substr(run.out.size() - 2 * line.size()), line + line) << run.out;
}

}  // namespace outcomes

// A run log that cannot be written to its end (a file-size limit stands in for a full disk) is
// said once on standard error, and the exit code says that something failed.
TEST(RunDriver, RunLogThatCannotBeWrittenIsSaidOnceAndFailsTheRun) {
  ScopedTempDir dir;
  for (int i = 0; i < 800; ++i) WriteFile(dir / ("site/.hidden" + std::to_string(i)), "x");
  ToolRun run = walk_e2e::WithFileSizeLimit([&] { return RunTool({"/O:out", "site"}, dir.Path()); });
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  const std::string said = "Error: the run log .qlet.log could not be written completely: ";
  EXPECT_EQ(walk_e2e::Count(run.err, said), 1) << run.err;
}

}  // namespace
