// Running out of file handles: with more workers than the process may hold files open, the pool
// waits and goes on with fewer files open, and every file is done.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;

// Runs the tool through run() with at most limit files open: the child inherits the limit.
template <typename RunTool>
ToolRun WithOpenFileLimit(rlim_t limit, RunTool run) {
  struct rlimit saved;
  EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  struct rlimit tight = saved;
  tight.rlim_cur = limit;
  EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  ToolRun result = run();
  setrlimit(RLIMIT_NOFILE, &saved);
  return result;
}

class OpenFiles : public WalkCase {};

// /J:64 under a limit of 64 open files, over 5,000 files in 50 directories: each worker holds a
// source, a temporary and a directory, so the workers run short at once, also while the walk
// lists the next directory.
TEST_F(OpenFiles, SixtyFourWorkersUnderALimitOfSixtyFourDoEveryFile) {
  if (CurrentTarget() == Target::kWin32)
    GTEST_SKIP() << "Wine spends descriptors of its own on every thread (its server pipes), so "
                    "under a limit of 64 it cannot start 64 threads: the Windows build cannot be "
                    "run this way";
  for (int d = 0; d < 50; ++d)
    for (int i = 0; i < 100; ++i)
      WriteFile(dir / ("site/d" + std::to_string(d) + "/p" + std::to_string(i) + ".htm"),
                "<P>  page " + std::to_string(i) + "  </P>\n");
  Seal({"site"});
  ToolRun run = WithOpenFileLimit(64, [&] { return Run({"/S", "/Z", "/J:64", "/O:out", "site"}); });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ListFiles(dir / "out").size(), 5000u);
  EXPECT_EQ(ReadFile(dir / "out/d49/p99.htm"), "<P>page 99</P>");
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find("\n5000 file(s) cleaned:\n"), std::string::npos) << log.substr(0, 2000);
  EXPECT_EQ(log.find("Too many"), std::string::npos);
}

}  // namespace
