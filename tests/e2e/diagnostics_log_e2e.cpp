// The diagnostics log as a run leaves it: "Quillet.log" in the target's Windows directory,
// one framed section appended per run, none of an exception for an input it cannot reach, and
// where it goes when the Windows directory cannot be written.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/e2e_harness.h"

namespace {

// One framed section of the log, as a pattern, with entries (a pattern) between its lines.
std::regex FramedSection(const std::string& entries) {
  const std::string separator(77, '=');
  return std::regex(separator + "\r\nQuillet 1\\.20\\.015 \\(build 2000\\.305\\.18\\.29 RELEASE\\)\r\n"
                    "[^\r\n]*\r\n" + separator + "\r\n"
                    "Diagnostics log file opened on [^\r\n]{24}\r\n" + entries +
                    "Diagnostics log file closed on [^\r\n]{24}\r\n" + separator + "\r\n");
}

// The section that one run with args appends to the log; the run itself goes to run.
std::string SectionOfRun(const std::vector<std::string>& args, const std::string& cwd,
                         ToolRun& run) {
  RunTool({}, cwd);  // a log that has grown too long is set aside by this run, not the next
  std::string before = PathExists(DiagnosticsLogPath()) ? ReadFile(DiagnosticsLogPath()) : "";
  run = RunTool(args, cwd);
  std::string after = ReadFile(DiagnosticsLogPath());
  EXPECT_EQ(after.compare(0, before.size(), before), 0) << "the log was not appended to";
  return after.substr(before.size());
}

TEST(DiagnosticsLog, EachRunAppendsOneFramedSection) {
  ScopedTempDir dir;
  ToolRun run;
  std::string section = SectionOfRun({}, dir.Path(), run);
  ASSERT_EQ(run.exitCode, 2);
  EXPECT_TRUE(std::regex_match(section, FramedSection(""))) << section;
}

// An input path too long for the system's path calls once made the walk raise and end the run
// with -1. It is one entry that cannot be reached: named with the system's reason, exit 3, and
// no exception report in the log. (An exception that escapes is reported as the unit tests of
// support/uncaught_exception show; no input reaches that road any more.)
TEST(DiagnosticsLog, InputPathTooLongFailsAloneWithoutAnExceptionReport) {
  ScopedTempDir dir;
  ToolRun run;
  std::string argument = std::string(300, 'a') + "/x.htm";
  std::string section = SectionOfRun({argument}, dir.Path(), run);
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_TRUE(std::regex_match(run.err, std::regex(
                  "Warning: no output directory given -- using \\.output\n"
                  "a{300}.x\\.htm: cannot be read: [^\n]+\n")))
      << run.err;
  EXPECT_TRUE(std::regex_match(section, FramedSection(""))) << section;
}

// Makes directories and files immutable for as long as it lives: nothing can be made, renamed
// or written there, not even by root (the suite runs as root, whom permission bits do not stop).
class cImmutable {
 public:
  // False from Set when the file system or the process cannot do it.
  bool Set(const std::string& path) {
    if (!Change(path, true)) return false;
    paths_.push_back(path);
    return true;
  }
  ~cImmutable() {
    for (const std::string& path : paths_) Change(path, false);
  }

 private:
  static bool Change(const std::string& path, bool immutable) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
  }
  std::vector<std::string> paths_;
};

// A Windows directory that cannot be written, as for a standard user of today's Windows: on
// Windows the log goes to Quillet\Quillet.log in the user's local application-data folder, framed
// as ever; on Linux there is no second place, and the run goes on without a log, silently.
TEST(DiagnosticsLog, ReadOnlyWindowsDirectorySendsTheLogToTheLocalDataFolder) {
  ScopedTempDir dir;
  RunTool({}, dir.Path());  // the logs exist, and one that has grown too long is set aside
  const std::string log = DiagnosticsLogPath(), fallback = FallbackDiagnosticsLogPath();
  const std::string windows = log.substr(0, log.rfind('/'));
  if (!fallback.empty()) {
    RemoveTree(fallback.substr(0, fallback.rfind('/')));
    ASSERT_FALSE(PathExists(fallback));
  }
  const std::string before = ReadFile(log);
  ToolRun run;
  {
    cImmutable readOnly;
    if (!readOnly.Set(windows) || !readOnly.Set(log))
      GTEST_SKIP() << "this file system cannot make " << windows << " read-only";
    run = RunTool({}, dir.Path());
  }
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.err, "Error: no input files/directory given -- aborting\n")
      << "nothing is said about the log";
  EXPECT_EQ(ReadFile(log), before) << "the log in the Windows directory was written";
  if (fallback.empty()) return;
  std::string moved = ReadFile(fallback);
  EXPECT_TRUE(std::regex_match(moved, FramedSection(""))) << moved;
}

}  // namespace
