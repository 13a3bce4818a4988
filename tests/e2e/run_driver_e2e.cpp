// The run driver as a user meets it: the banner block and the exit codes without input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_harness.h"

namespace {

const char kNoInputError[] = "Error: no input files/directory given -- aborting\n";

TEST(RunDriver, NoArgumentsPrintsBannerAndExitsWithTwo) {
  TempDir dir;
  ToolRun run = RunTool({}, dir.path());
  EXPECT_EQ(run.exitCode, 2);
  // The banner, the copyright notice, the help hint with the web address and a mailto link,
  // an empty line, then the error: the notice and the addresses are build settings.
  std::vector<std::string> lines;
  for (size_t at = 0; at < run.out.size();) {
    size_t end = run.out.find('\n', at);
    if (end == std::string::npos) end = run.out.size();
    lines.push_back(run.out.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[0], "Quillet 1.20.015 (build 2000.305.18.29 RELEASE)");
  EXPECT_FALSE(lines[1].empty());
  const std::string hint = "Type Quillet /? for help. ";
  EXPECT_EQ(lines[2].compare(0, hint.size(), hint), 0) << lines[2];
  size_t mailto = lines[2].find(", mailto:");
  ASSERT_NE(mailto, std::string::npos) << lines[2];
  EXPECT_GT(mailto, hint.size()) << "no web address: " << lines[2];
  EXPECT_GT(lines[2].size(), mailto + 9) << "no e-mail address: " << lines[2];
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4] + "\n", kNoInputError);
  EXPECT_EQ(run.out.back(), '\n');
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
