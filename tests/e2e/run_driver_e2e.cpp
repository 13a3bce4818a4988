// The run driver as a user meets it: the banner block and the exit codes without input.
#include <gtest/gtest.h>

#include "e2e/e2e_harness.h"

namespace {

const char kNoInputError[] = "Error: no input files/directory given -- aborting\n";

TEST(RunDriver, NoArgumentsPrintsBannerAndExitsWithTwo) {
  TempDir dir;
  ToolRun run = RunTool({}, dir.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out.rfind("Quillet 1.20.015 (build 2000.305.18.29 RELEASE)\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\nType Quillet /? for help. "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n\n" + std::string(kNoInputError)), std::string::npos) << run.out;
  EXPECT_FALSE(PathExists(dir / ".qlet.log"));
}

TEST(RunDriver, OnlySwitchesIsLikeNoArguments) {
  TempDir dir;
  ToolRun run = RunTool({"/S", "-U", "/"}, dir.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.out.find(kNoInputError), std::string::npos) << run.out;
  EXPECT_FALSE(PathExists(dir / ".qlet.log"));
}

}  // namespace
