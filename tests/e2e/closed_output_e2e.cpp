// Runs whose console goes away or stops being read: a pipe closed early ("| head") ends the run
// as an interruption does, and an interruption ends it at once even while a console write waits
// for a reader.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;
using Files = std::vector<std::string>;

// Enough pages for their console lines to fill a pipe (64 KiB on Linux) many times over.
constexpr int kPages = 3000;

class ClosedOutput : public WalkCase {
 protected:
  void SetUp() override {
    for (int i = 0; i < kPages; ++i)
      WriteFile(dir / ("site/page" + std::to_string(i) + ".htm"), "<P>  page  " +
                                                                  std::to_string(i) + "</P>\r\n");
    Seal({"site"});
  }

  // The exit status of a run that the closed pipe ended, as a shell sees it.
  static int ClosedStatus() { return CurrentTarget() == Target::kWin32 ? 255 : 141; }
  static int InterruptedStatus() { return CurrentTarget() == Target::kWin32 ? 255 : 130; }

  // The run log ends with "Run interrupted" on a line of its own after whole lines.
  void ExpectRunLogEndsInterrupted() {
    std::string log = RunLogOf(dir);
    const std::string ending = "\nRun interrupted\n";
    ASSERT_GE(log.size(), ending.size()) << log;
    EXPECT_EQ(log.substr(log.size() - ending.size()), ending) << log;
  }

  // Every file of out/ is whole: the same bytes as a complete run gives; none is a temporary.
  void ExpectOnlyWholeFiles() {
    ASSERT_EQ(Run({"/Z", "/O:whole", "site"}).exitCode, 0);
    for (const std::string& name : ListFiles(dir / "out")) {
      EXPECT_EQ(name.find(".quillet-"), std::string::npos) << "temporary left: " << name;
      EXPECT_EQ(ReadFile(dir / ("out/" + name)), ReadFile(dir / ("whole/" + name))) << name;
    }
  }
};

// "quillet ... | head -1": the first line is read, then the pipe is closed.
TEST_F(ClosedOutput, PipeClosedEarlyEndsTheRunAsAnInterruptionDoes) {
  // One file after another: workers could finish every file before the pipe is closed.
  cToolProcess run({"/J:1", "/Z", "/O:out", "site"}, dir.Path());
  EXPECT_EQ(run.ReadOutputLine().rfind("Quillet ", 0), 0u);
  // Read on to the first file's line: before it the run log may not be open yet, and a run
  // ended during its banner rightly leaves none.
  for (int line = 0; line < 10 && run.ReadOutputLine().find("page") == std::string::npos; ++line) {
  }
  run.CloseOutput();
  ToolRun ended = run.Wait();
  EXPECT_EQ(ended.exitCode, ClosedStatus()) << ended.err;
  EXPECT_EQ(ended.err, "Run interrupted\n");
  ExpectRunLogEndsInterrupted();
  EXPECT_LT(ListFiles(dir / "out").size(), static_cast<size_t>(kPages));
  ExpectOnlyWholeFiles();
  // The next /U run takes up what the first one left.
  ToolRun again = Run({"/U", "/Z", "/O:out", "site"});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(ListFiles(dir / "out").size(), static_cast<size_t>(kPages));
}

// The pipe is closed while the workers are writing files: the run ends at its next console
// line, the temporaries of the files under way go with it, and the next /U run takes them up.
// (Two workers hold a few hundred files under way; their lines come when the earliest are done.)
TEST(ClosedOutputMidFile, PipeClosedWhileFilesAreWrittenLeavesNoTemporary) {
  ScopedTempDir dir;
  for (int i = 0; i < 800; ++i)
    WriteFile(dir / ("site/page" + std::to_string(i) + ".htm"), BigPage(128 * 1024));
  const std::string sealed = TreeChecksum(dir / "site");
  cToolProcess run({"/J:2", "/Z", "/O:out", "site"}, dir.Path());
  for (std::string line; (line = run.ReadOutputLine()).find("page") == std::string::npos;)
    ASSERT_FALSE(line.empty()) << "the run ended before its first file's line";
  run.CloseOutput();
  ToolRun ended = run.Wait();
  EXPECT_EQ(ended.exitCode, CurrentTarget() == Target::kWin32 ? 255 : 141) << ended.err;
  EXPECT_EQ(ended.err, "Run interrupted\n");
  std::string log = RunLogOf(dir);
  EXPECT_EQ(log.substr(log.size() - 16), "Run interrupted\n") << log;
  EXPECT_EQ(TemporariesLeftIn(dir / "out"), Files{});
  EXPECT_LT(ListFiles(dir / "out").size(), 800u);
  ToolRun again = RunTool({"/U", "/Z", "/O:out", "site"}, dir.Path());
  EXPECT_EQ(again.exitCode, 0) << again.err;
  ASSERT_EQ(RunTool({"/Z", "/O:whole", "site"}, dir.Path()).exitCode, 0);
  EXPECT_EQ(TreeChecksum(dir / "out"), TreeChecksum(dir / "whole"));
  EXPECT_EQ(TreeChecksum(dir / "site"), sealed);
}

// Into a pipe each console line arrives when it is finished, not when a buffer fills: the line of
// a small first file is there before the big one in the directory below is in place (one worker,
// so that the files are done in the walk's order).
TEST(ConsolePipe, EachLineArrivesAsItIsWritten) {
  ScopedTempDir dir;
  WriteFile(dir / "site/a.htm", "<P>a</P>\r\n");
  WriteFile(dir / "site/big/b.htm", BigPage(192 * 1024 * 1024));
  cToolProcess run({"/J:1", "/S", "/Z", "/O:out", "site"}, dir.Path());
  std::string line;
  while ((line = run.ReadOutputLine()).find("a.htm") == std::string::npos && !line.empty()) {
  }
  EXPECT_NE(line.find(Native("site/a.htm")), std::string::npos) << line;
  EXPECT_FALSE(PathExists(dir / "out/big/b.htm")) << "the line came only with the next file";
  EXPECT_EQ(run.Wait().exitCode, 0);
}

// Standard output or standard error is a pipe that nobody reads, so the run waits in a console
// write; an interruption ends it all the same, at once: Ctrl-C, and on Linux SIGTERM as a
// system's shutdown or a "timeout" sends it (Wine ends a Windows process at once on SIGTERM).
TEST_F(ClosedOutput, InterruptionEndsARunWaitingForItsConsole) {
  // Enough missing paths for their lines on standard error to fill its pipe (in less than the
  // 32,767 characters of a Windows command line).
  std::vector<std::string> missing = {"/O:out"};
  for (int i = 0; i < 3000; ++i) missing.push_back("m" + std::to_string(i));
  struct Blocked {
    const char* stream;
    std::vector<std::string> args;
    bool saysInterrupted;  // "Run interrupted" reaches standard error, which is not full
  } blocked[] = {
      {"standard output", {"/Z", "/O:out", "site"}, true},
      // NOTE: the last words are given up rather than waited for on a full standard error.
      {"standard error", missing, false},
  };
  std::vector<std::pair<const char*, int>> interruptions = {{"SIGINT", SIGINT}};
  if (CurrentTarget() == Target::kNative) interruptions.push_back({"SIGTERM", SIGTERM});
  for (const Blocked& b : blocked) {
    for (const auto& interruption : interruptions) {
      SCOPED_TRACE(std::string(b.stream) + " " + interruption.first);
      ASSERT_TRUE(RemoveTree(dir / "out"));
      cToolProcess run(b.args, dir.Path());
      // The run log grows until the pipe is full, then stands still.
      long size = -1;
      for (int still = 0; still < 10 && run.Running();) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        struct stat info;
        long now =
            stat((dir / ".qlet.log").c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
        still = now == size && now > 0 ? still + 1 : 0;
        size = now;
      }
      ASSERT_TRUE(run.Running()) << "the run did not wait for its console";
      run.Signal(interruption.second);
      EXPECT_TRUE(run.EndsWithin(10)) << "the interrupted run waited for its console";
      ToolRun ended = run.Wait();
      EXPECT_EQ(ended.exitCode, InterruptedStatus()) << ended.err;
      if (b.saysInterrupted) {
        EXPECT_EQ(ended.err, "Run interrupted\n");
      }
      ExpectRunLogEndsInterrupted();
      ExpectOnlyWholeFiles();
    }
  }
}

}  // namespace
