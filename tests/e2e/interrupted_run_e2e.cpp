// Runs that end before their time: interrupted by a signal (Ctrl-C at the Windows console),
// killed outright, or sharing their output with another run or with a writer of their sources.
// No destination is ever left cut short, and no temporary stays behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;
using Files = std::vector<std::string>;

// The exit status that a run ended by the signal has, as a shell sees it.
int InterruptedStatus() { return CurrentTarget() == Target::kWin32 ? 255 : 130; }

const size_t kBigSize = 192 * 1024 * 1024;

struct Interruption {
  const char* what;
  int signal;
  bool tidies;  // the run removes its temporary and says "Run interrupted" itself
};

TEST(InterruptedRun, LeavesTheOldDestinationOrNoneAndIsProcessedAgain) {
  std::vector<Interruption> interruptions = {{"SIGKILL", SIGKILL, false}, {"SIGINT", SIGINT, true}};
  // Wine turns SIGINT into Ctrl-C; SIGTERM and SIGHUP end a Windows process at once there.
  if (CurrentTarget() == Target::kNative) {
    interruptions.push_back({"SIGTERM", SIGTERM, true});
    interruptions.push_back({"SIGHUP", SIGHUP, true});
  }
  ScopedTempDir dir;
  WriteFile(dir / "site/big.htm", BigPage(kBigSize));
  WriteFile(dir / "site/big.bin", std::string(kBigSize, 'b'));
  const std::string sealed = TreeChecksum(dir / "site");
  for (const Interruption& interruption : interruptions) {
    for (const char* file : {"big.htm", "big.bin"}) {
      SCOPED_TRACE(std::string(interruption.what) + " " + file);
      const bool clean = std::string(file) == "big.htm";
      const std::string destination = dir / (std::string("out/") + file);
      // The clean replaces an earlier destination, the copy makes its first one.
      ASSERT_EQ(system(("rm -rf '" + (dir / "out") + "'").c_str()), 0);
      if (clean) {
        WriteFile(destination, "earlier clean\n");
        SetWriteTime(destination, 1000000000);  // older than the source, so /U takes it up
      }
      const std::string only = std::string("site/") + file;
      cToolProcess run({"/U", "/O:out", only}, dir.Path());
      ASSERT_TRUE(AwaitWrittenTemporary(dir / "out", run)) << "no temporary was written";
      run.Signal(interruption.signal);
      ToolRun ended = run.Wait();
      if (interruption.tidies) {
        EXPECT_EQ(ended.exitCode, InterruptedStatus()) << ended.out << ended.err;
        EXPECT_NE(ended.err.find("Run interrupted\n"), std::string::npos) << ended.err;
        std::string log = RunLogOf(dir);
        EXPECT_EQ(log.substr(log.size() - 16), "Run interrupted\n") << log;
        EXPECT_EQ(TemporariesLeftIn(dir / "out"), Files{});
      } else {
        EXPECT_EQ(ended.exitCode, 128 + SIGKILL);
      }
      if (clean)
        EXPECT_EQ(ReadFile(destination), "earlier clean\n");
      else
        EXPECT_FALSE(PathExists(destination));

      ToolRun again = RunTool({"/U", "/O:out", only}, dir.Path());
      EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
      std::string log = RunLogOf(dir);
      EXPECT_NE(log.find(clean ? "HTML file; cleaning...\n" : "non-HTML file; copying...\n"),
                std::string::npos)
          << log;
      EXPECT_EQ(TemporariesIn(dir / "out"), Files{}) << "a temporary of the first run was left";
      if (clean) {
        EXPECT_NE(ReadFile(destination), "earlier clean\n");
      } else {
        EXPECT_EQ(ReadFile(destination).size(), kBigSize);
      }
    }
    EXPECT_EQ(TreeChecksum(dir / "site"), sealed) << interruption.what;
  }
}

using SharedRun = WalkCase;

// A source rewritten while it is cleaned: the destination holds neither state for sure, so the
// next /U run must clean it again.
TEST_F(SharedRun, SourceRewrittenDuringItsCleanIsCleanedAgain) {
  WriteFile(dir / "site/big.htm", BigPage(kBigSize));
  cToolProcess run({"/U", "/O:out", "site"}, dir.Path());
  ASSERT_TRUE(AwaitWrittenTemporary(dir / "out", run)) << "no temporary was written";
  WriteFile(dir / "site/big.htm", "<P>rewritten</P>\n");
  ToolRun first = run.Wait();
  EXPECT_EQ(first.exitCode, 0) << first.out << first.err;
  Seal({"site"});
  EXPECT_LT(WriteTime(dir / "out/big.htm"), WriteTime(dir / "site/big.htm") + 1);
  ToolRun second = Run({"/U", "/O:out", "site"});
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_NE(RunLogOf(dir).find(Native("site/big.htm") + ": HTML file; cleaning...\n"),
            std::string::npos)
      << RunLogOf(dir);
  EXPECT_EQ(ReadFile(dir / "out/big.htm"), "<P>rewritten</P>\r\n");
  ToolRun third = Run({"/U", "/O:out", "site"});
  EXPECT_NE(RunLogOf(dir).find(Native("site/big.htm") + ": up to date\n"), std::string::npos)
      << RunLogOf(dir);
}

// Two runs writing the same output tree at once: each file is one run's complete output, and
// neither run takes the other's temporaries for stale ones.
TEST_F(SharedRun, TwoRunsAtOnceEachGiveCompleteFiles) {
  for (int i = 0; i < 60; ++i) {
    WriteFile(dir / ("site/page" + std::to_string(i) + ".htm"), BigPage(96 * 1024));
    WriteFile(dir / ("site/data" + std::to_string(i) + ".bin"),
              std::string(96 * 1024 + i, static_cast<char>('a' + i % 26)));
  }
  Seal({"site"});
  ASSERT_EQ(Run({"/Z", "/O:cleaned", "site"}).exitCode, 0);
  ASSERT_EQ(Run({"/O:verbatim", "site"}).exitCode, 0);
  cToolProcess first({"/Z", "/O:out", "site"}, dir.Path());
  cToolProcess second({"/O:out", "site"}, dir.Path());
  ToolRun a = first.Wait(), b = second.Wait();
  EXPECT_EQ(a.exitCode, 0) << a.out << a.err;
  EXPECT_EQ(b.exitCode, 0) << b.out << b.err;
  EXPECT_EQ(ListFiles(dir / "out"), ListFiles(dir / "cleaned"));
  for (const std::string& name : ListFiles(dir / "cleaned")) {
    std::string result = ReadFile(dir / ("out/" + name));
    EXPECT_TRUE(result == ReadFile(dir / ("cleaned/" + name)) ||
                result == ReadFile(dir / ("verbatim/" + name)))
        << name << " is neither run's output";
  }
}

// Temporaries of our pattern that a run killed outright left go with the next run that writes
// into their directory; those of a run still alive, and other names, stay.
TEST_F(SharedRun, StaleTemporariesGoLiveOnesStay) {
  WriteFile(dir / "site/page.htm", "<P>page</P>\n");
  Seal({"site"});
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  // Windows process ids are Wine's own: one beyond any it hands out stands for a run gone.
  const std::string goneId =
      CurrentTarget() == Target::kWin32 ? "4294967292" : std::to_string(gone);
  const std::string stale = ".quillet-" + goneId + "-1.tmp";
  WriteFile(dir / ("out/" + stale), "left by a killed run");
  WriteFile(dir / "out/.quillet-other.tmp", "not ours");
  Files kept = {".quillet-other.tmp"};
  if (CurrentTarget() == Target::kNative) {
    const std::string live = ".quillet-" + std::to_string(getpid()) + "-1.tmp";
    WriteFile(dir / ("out/" + live), "written by a live run");
    kept.push_back(live);
  }
  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(TemporariesIn(dir / "out"), kept);
  EXPECT_TRUE(PathExists(dir / "out/page.htm"));
}

}  // namespace
