// The diagnostics log as a run leaves it: "Quillet.log" in the target's Windows directory,
// one framed section appended per run.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/e2e_harness.h"

namespace {

TEST(DiagnosticsLog, EachRunAppendsOneFramedSection) {
  TempDir dir;
  RunTool({}, dir.path());  // a log that has grown too long is set aside by this run, not the next

  std::string before = PathExists(DiagnosticsLogPath()) ? ReadFile(DiagnosticsLogPath()) : "";
  ToolRun run = RunTool({}, dir.path());
  ASSERT_EQ(run.exitCode, 2);
  std::string after = ReadFile(DiagnosticsLogPath());
  ASSERT_EQ(after.compare(0, before.size(), before), 0) << "the log was not appended to";
  std::string section = after.substr(before.size());
  const std::string separator(77, '=');
  std::regex framed(separator + "\r\nQuillet 1\\.20\\.015 \\(build 2000\\.305\\.18\\.29 RELEASE\\)\r\n"
                    "[^\r\n]*\r\n" + separator + "\r\n"
                    "Diagnostics log file opened on [^\r\n]{24}\r\n"
                    "Diagnostics log file closed on [^\r\n]{24}\r\n" + separator + "\r\n");
  EXPECT_TRUE(std::regex_match(section, framed)) << section;
}

}  // namespace
