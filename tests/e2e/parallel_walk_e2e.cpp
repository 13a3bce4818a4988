// A run whose files are worked on by many workers reads exactly as a run of one worker (/J:1,
// no threads at all): the same output tree, run log, console, error lines and diagnostics log,
// also with failing files, files that reach the same destination, /U and an exception that
// ends the run in the middle of a walk.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;

// Everything a run leaves that must not depend on the number of workers.
struct RunRecord {
  int exitCode = -1;        // the run's exit code
  std::string out;          // standard output
  std::string err;          // standard error
  std::string runLog;       // the run log without its time line, /J:n written as /J:*
  std::string diagnostics;  // what the run appended to the diagnostics log, without times
  std::string tree;         // the digest of the output tree
};

// The run log and diagnostics text with the lines that name the current time taken out.
std::string WithoutTimes(const std::string& text) {
  static const std::regex times(
      "(HTML cleanup run performed on|Diagnostics log file (opened|closed) on) [^\r\n]*\r?\n");
  return std::regex_replace(text, times, "");
}

std::string PageText(int i) {
  std::string page = "<HTML><HEAD><TITLE>Page " + std::to_string(i) + "</TITLE></HEAD>\n<BODY>\n";
  page += "<P CLASS=x>Text   of page " + std::to_string(i) + "\n";
  if (i % 2) page += "<A HREF=\"http://example.org/" + std::to_string(i) + "\">link</A>\n";
  if (i % 3) page += "<IMG SRC=\"p" + std::to_string(i) + ".gif\">\n";
  page += "<!-- note -->\n</BODY></HTML>\n";
  return page;
}

class ParallelWalk : public WalkCase {
 protected:
  // A site of 20 directories of 16 files each (pages, a style sheet, a script, a binary file, an
  // excluded and a dotted one), two names that one Windows destination folds together, and a
  // second input tree that writes onto some of the same destinations.
  void BuildSites() {
    for (int d = 0; d < 20; ++d) {
      std::string dir = "site/part" + std::to_string(d % 4) + "/d" + std::to_string(d) + "/";
      for (int i = 0; i < 10; ++i) WriteFile(this->dir / (dir + "p" + std::to_string(i) + ".htm"),
                                             PageText(d * 10 + i));
      WriteFile(this->dir / (dir + "style.css"), "body  {  color : red }\n/* c */\n");
      WriteFile(this->dir / (dir + "menu.js"), "function f() {\n  return 1 < 2;\n}\n");
      WriteFile(this->dir / (dir + "logo.gif"), std::string("GIF89a\0\r\n\x1a", 10) + dir);
      WriteFile(this->dir / (dir + "old.bak"), "old\n");
      WriteFile(this->dir / (dir + ".hidden"), "dot\n");
      WriteFile(this->dir / (dir + "notes"), "no extension\n");
    }
    // One destination where names differ in case alone (Windows folds them), next to each
    // other in walk order, so that workers would race for it.
    WriteFile(dir / "site/clash/Page.htm", PageText(1000));
    WriteFile(dir / "site/clash/page.htm", PageText(1001));
    for (int i = 0; i < 10; ++i)
      WriteFile(dir / ("site2/part0/d0/p" + std::to_string(i) + ".htm"), PageText(2000 + i));
  }

  // A fresh output tree with the same things in the way of every run: a directory where a
  // destination file belongs and a file where a destination directory belongs.
  void PrepareOutput() {
    std::string command = "rm -rf '" + (dir / "out") + "'";
    ASSERT_EQ(system(command.c_str()), 0);
    MakeDirs(dir / "out/part1/d1/p3.htm");
    WriteFile(dir / "out/part2/d2", "a file in the way\n");
    WriteFile(dir / "out/part3/d3/style.css/keep.txt", "keep\n");
  }

  // Gives every source the same time, so that /U decides alike in each run.
  void SetSourceTimes(long seconds) {
    for (const char* tree : {"site", "site2"})
      for (const std::string& file : ListFiles(dir / tree)) SetWriteTime(dir / (std::string(tree) + "/" + file), seconds);
  }

  RunRecord RunRecorded(const std::vector<std::string>& args) {
    // A fresh diagnostics log, so that no run sets aside one that has grown too long.
    std::string log = DiagnosticsLogPath();
    remove(log.c_str());
    ToolRun run = Run(args);
    RunRecord record;
    record.exitCode = run.exitCode;
    record.out = run.out;
    record.err = run.err;
    record.diagnostics = WithoutTimes(ReadFile(log));
    record.runLog = std::regex_replace(WithoutTimes(ReadFile(dir / ".qlet.log")),
                                       std::regex("/J:[0-9]+"), "/J:*");
    record.tree = TreeChecksum(dir / "out");
    return record;
  }

  // A first run and an /U run after some sources changed, with workers given as /J:n.
  std::vector<RunRecord> FirstAndUpdateRun(const std::string& workers) {
    std::vector<RunRecord> records;
    const long past = static_cast<long>(time(nullptr)) - 7200;
    PrepareOutput();
    SetSourceTimes(past);
    records.push_back(RunRecorded({"/S", "/Z", "/FZ", workers, "/O:out", "site", "site2"}));
    for (int d = 0; d < 20; d += 3) {
      std::string part = "part" + std::to_string(d % 4) + "/d" + std::to_string(d) + "/";
      SetWriteTime(dir / ("site/" + part + "p1.htm"), past + 60);
      remove((dir / ("out/" + part + "style.css")).c_str());
    }
    records.push_back(RunRecorded({"/S", "/U", "/Z", "/FZ", workers, "/O:out", "site", "site2"}));
    return records;
  }

  void ExpectSame(const RunRecord& serial, const RunRecord& parallel, const std::string& what) {
    EXPECT_EQ(parallel.exitCode, serial.exitCode) << what;
    EXPECT_EQ(parallel.out, serial.out) << what;
    EXPECT_EQ(parallel.err, serial.err) << what;
    EXPECT_EQ(parallel.runLog, serial.runLog) << what;
    EXPECT_EQ(parallel.diagnostics, serial.diagnostics) << what;
    EXPECT_EQ(parallel.tree, serial.tree) << what;
  }
};

TEST_F(ParallelWalk, ManyWorkersWriteWhatOneWorkerWrites) {
  BuildSites();
  Seal({"site", "site2"});
  std::vector<RunRecord> serial = FirstAndUpdateRun("/J:1");
  // The fixture has what it is meant to have: fixes, failing files, up-to-date files.
  ASSERT_EQ(serial[0].exitCode, 3) << serial[0].out << serial[0].err;
  EXPECT_NE(serial[0].runLog.find("\tFIX: "), std::string::npos);
  EXPECT_NE(serial[0].runLog.find(": Cannot replace destination file "), std::string::npos);
  EXPECT_NE(serial[0].runLog.find(": cannot create destination directory "), std::string::npos);
  EXPECT_NE(serial[0].diagnostics.find(": not a directory @ "), std::string::npos);
  EXPECT_NE(serial[1].runLog.find(": up to date\r\n"), std::string::npos);
  EXPECT_NE(serial[1].runLog.find("p1.htm: HTML file; cleaning...\r\n"), std::string::npos);
  for (const char* workers : {"/J:8", "/J:3", "/J:0"}) {
    std::vector<RunRecord> parallel = FirstAndUpdateRun(workers);
    ExpectSame(serial[0], parallel[0], std::string("first run, ") + workers);
    ExpectSame(serial[1], parallel[1], std::string("/U run, ") + workers);
  }
}

// A directory too deep for the path calls, met after files of earlier directories were handed
// to workers, fails alone: its line comes after theirs and before the files after it, exactly
// where a serial run puts it.
TEST_F(ParallelWalk, DirectoryTooDeepInTheMiddleOfAWalkFailsAloneAsInASerialRun) {
  for (int i = 0; i < 40; ++i) {
    WriteFile(dir / ("site/a" + std::to_string(i % 4) + "/p" + std::to_string(i) + ".htm"),
              PageText(i));
    WriteFile(dir / ("site/zz/q" + std::to_string(i) + ".htm"), PageText(i));
  }
  MakeDirs(dir / "site/z");
  cTooDeepChain chain(dir / "site/z", 4200, PageText(99));
  ASSERT_TRUE(chain.Made());
  PrepareOutput();
  RunRecord serial = RunRecorded({"/S", "/Z", "/FZ", "/J:1", "/O:out", "site"});
  ASSERT_EQ(serial.exitCode, 3) << serial.out << serial.err;
  EXPECT_NE(serial.runLog.find(": cannot be read: "), std::string::npos) << serial.runLog;
  EXPECT_LT(serial.runLog.find(": cannot be read: "), serial.runLog.find(Native("site/zz/q0.htm")));
  EXPECT_NE(serial.runLog.find("\r\n80 file(s) cleaned:"), std::string::npos) << serial.runLog;
  PrepareOutput();
  RunRecord parallel = RunRecorded({"/S", "/Z", "/FZ", "/J:8", "/O:out", "site"});
  ExpectSame(serial, parallel, "/J:8");
}

// A walked tree inside the output tree is written while it is walked: files written by earlier
// files are read and enumerated by later ones, so its files are worked on one after another.
TEST_F(ParallelWalk, TreeInsideTheOutputTreeIsWalkedAsWithOneWorker) {
  std::vector<RunRecord> records;
  for (const char* workers : {"/J:1", "/J:8"}) {
    std::string command = "rm -rf '" + (dir / "out") + "'";
    ASSERT_EQ(system(command.c_str()), 0);
    // The files below x/x/a and x/x/z land in x/a and x/z, which are walked after x/x when
    // they come after it: a serial run finds them there.
    for (int i = 0; i < 30; ++i) {
      const char* const levels[] = {"x/", "x/x/", "x/x/a/", "x/x/z/", "x/a/", "x/z/"};
      WriteFile(dir / ("out/" + std::string(levels[i % 6]) + "p" + std::to_string(i) + ".htm"),
                PageText(i));
    }
    records.push_back(RunRecorded({"/S", "/Z", workers, "/O:out", "out/x"}));
  }
  ExpectSame(records[0], records[1], "/J:8");
}

// Without /J a run starts one worker per processor it may use, not one per processor of the
// machine: pinned to one, it says one worker. (The child inherits the pinned thread's mask.)
TEST_F(ParallelWalk, DefaultWorkersAreTheProcessorsTheRunMayUse) {
  WriteFile(dir / "site/a.htm", PageText(1));
  cpu_set_t saved, one;
  CPU_ZERO(&saved);
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &saved)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  ToolRun run = RunTool({"/Q", "/O:out", "--report=" + Native("report.htm"), "site"}, dir.Path());
  sched_setaffinity(0, sizeof saved, &saved);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(ReadFile(dir / "report.htm").find("data-figure=\"workers\" data-value=\"1\""),
            std::string::npos);
}

}  // namespace
