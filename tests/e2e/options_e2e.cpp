// Switches, the help switch, the run log and the summary as a user meets them through the real
// tool.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/e2e_harness.h"

namespace {

const char kBanner[] = "Quillet 1.20.015 (build 2000.305.18.29 RELEASE)";
const char kDefaultWarning[] = "Warning: no output directory given -- using .output\n";
const char kRestoreWarning[] =
    "Warning: Restore option no longer supported (use output directory)\n";
const char kTooLong[] = "Error: output directory path too long -- aborting\n";
const char kSeenNothing[] = "0 file(s) seen overall\n";
const char kNoMatch[] = "No matching files\n";

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The run log with its CR LF line ends folded, after checking that every line has them.
std::string ReadRunLog(const ScopedTempDir& dir) {
  std::string bytes = ReadFile(dir / ".qlet.log");
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') { EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i; }
  return FoldLineEnds(bytes);
}

const char kUsageLine[] = "Usage: quillet [switches] path [[switches] path ...]\n";

// The help document beside binary as the tool of the target names it (Wine maps the Unix root
// to drive Z:).
std::string HelpDocumentOf(const std::string& binary) {
  std::string document = binary.substr(0, binary.find_last_of('/')) + "/quillet.htm";
  if (CurrentTarget() == Target::kWin32) {
    for (char& c : document)
      if (c == '/') c = '\\';
    document = "Z:" + document;
  }
  return document;
}

// The usage text starts at its usage line, has a line for every switch and letter and ends with
// the help document's path.
void ExpectUsageText(const std::string& text, const std::string& document) {
  size_t start = text.find(kUsageLine);
  ASSERT_NE(start, std::string::npos) << text;
  std::string usage = text.substr(start);
  for (const char* line : {"\n  /O:dir       output directory", "\n  /S           walk",
                           "\n  /Z[letters]  cleaning", "\n    B          normalise",
                           "\n    +          aggressive", "\n  /K[letters]  keep",
                           "\n    L          keep line breaks", "\n  /F[letters]  fixes",
                           "\n    X          add TARGET", "\n  /?           open the help document",
                           "\n  /R           refused", "\n  --help, -h   print this text",
                           "\n  /Q, --quiet  no banner", "\n  --progress   on a terminal",
                           "\n  --version    print the version"})
    EXPECT_TRUE(Contains(usage, line)) << line << "\n" << usage;
  const std::string last = "\nHelp document: " + document + "\n";
  ASSERT_GE(usage.size(), last.size()) << usage;
  EXPECT_EQ(usage.substr(usage.size() - last.size()), last) << usage;
}

// A copy of the tool in directory (made as needed), without its help document beside it.
std::string CopyToolWithoutHelp(const std::string& directory) {
  std::string tool = ToolPath();
  MakeDirs(directory);
  std::string copy = directory + "/" + tool.substr(tool.find_last_of('/') + 1);
  WriteFile(copy, ReadFile(tool));
  chmod(copy.c_str(), 0755);
  return copy;
}

TEST(Options, DefaultOutputDirectoryIsAnnouncedOnce) {
  ScopedTempDir dir;
  ToolRun run = RunTool({"first-missing", "second-missing"}, dir.Path());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(Count(run.err, kDefaultWarning), 1u) << run.err;
  EXPECT_TRUE(Contains(run.out, kNoMatch)) << run.out;

  run = RunTool({"/O:out", "missing"}, dir.Path());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_FALSE(Contains(run.err, "Warning")) << run.err;
}

TEST(Options, RestoreEndsTheRunWithoutSummary) {
  ScopedTempDir dir;
  ToolRun run = RunTool({"/R", "missing"}, dir.Path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, kRestoreWarning);
  EXPECT_FALSE(PathExists(dir / ".qlet.log"));

  // A path before the switch has been taken in; the ones after it are not looked at.
  run = RunTool({"/O:out", "missing", "-sr", "later"}, dir.Path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Contains(run.err, kRestoreWarning)) << run.err;
  EXPECT_FALSE(Contains(run.out, kNoMatch)) << run.out;
  std::string log = ReadRunLog(dir);
  EXPECT_TRUE(Contains(log, "Command line arguments: /O:out missing -sr later \n")) << log;
  EXPECT_FALSE(Contains(log, "seen overall")) << log;
}

TEST(Options, HelpEndsTheRunAndReportsAMissingDocument) {
  ScopedTempDir dir;
  std::string tool = CopyToolWithoutHelp(dir.Path());
  for (const char* help : {"/?", "-?", "/S?"}) {
    ToolRun run = RunBinary(tool, {help, "missing"}, dir.Path());
    EXPECT_EQ(run.exitCode, 1) << help;
    // The error on standard error; the usage text on standard output.
    size_t error = run.err.find("Error 2 opening ");
    ASSERT_EQ(error, 0u) << run.err;
    std::string line = run.err.substr(0, run.err.find('\n'));
    // The tool's own directory, in the form of its target, with the tool's name and ".htm".
    ASSERT_GT(line.size(), 12u);
    EXPECT_EQ(line.substr(line.size() - 11), "quillet.htm") << line;
    EXPECT_TRUE(line[line.size() - 12] == '/' || line[line.size() - 12] == '\\') << line;
    // Help is given all the same: the usage text follows the error line.
    EXPECT_EQ(run.err, "Error 2 opening " + HelpDocumentOf(tool) + "\n");
    EXPECT_TRUE(Contains(run.out, std::string("\n\n") + kUsageLine)) << run.out;
    ExpectUsageText(run.out, HelpDocumentOf(tool));
    EXPECT_FALSE(Contains(run.out, kNoMatch)) << run.out;
    EXPECT_FALSE(PathExists(dir / ".qlet.log")) << help;
  }
}

// On Linux the help document goes to the desktop's opener, xdg-open, found on the search path:
// a stand-in records its arguments and answers with the given exit status.
TEST(Options, HelpHandsTheDocumentToTheDesktopOpenerOnLinux) {
  if (CurrentTarget() != Target::kNative) GTEST_SKIP() << "Wine's shell opens documents itself";
  ScopedTempDir dir;
  const std::string record = dir / "opened.txt";
  const char* oldPath = getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  setenv("PATH", (dir / "bin:" + savedPath).c_str(), 1);
  std::string tool = ToolPath();
  const std::string document = tool.substr(0, tool.find_last_of('/')) + "/quillet.htm";
  for (int status : {0, 1}) {
    WriteFile(dir / "bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record +
                                        "'\nexit " + std::to_string(status) + "\n");
    chmod((dir / "bin/xdg-open").c_str(), 0755);
    ToolRun run = RunTool({"/?"}, dir.Path());
    EXPECT_EQ(run.exitCode, 1) << status;
    EXPECT_EQ(ReadFile(record), "1|" + document + "|") << status;
    // A failing opener is reported as "no association" (31).
    EXPECT_EQ(run.err, status != 0 ? "Error 31 opening " + document + "\n" : "") << run.err;
    // Only a failure prints the usage text, on standard output after the banner block.
    EXPECT_EQ(Contains(run.out, std::string("\n\n") + kUsageLine), status != 0) << run.out;
    if (status != 0) ExpectUsageText(run.out, document);
    EXPECT_EQ(Contains(run.out, kUsageLine), status != 0) << run.out;
  }
  setenv("PATH", savedPath.c_str(), 1);
}

// Long options are whole arguments, looked at before anything else runs.
TEST(Options, LongOptions) {
  const std::string unknown = "; quillet --help lists the switches\n";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* out;  // "usage" for the usage text
    std::string err;
  } cases[] = {
      {{"--help"}, 0, "usage", ""},
      {{"-h"}, 0, "usage", ""},
      {{"/S", "/O:out", "site", "--help"}, 0, "usage", ""},
      {{"--version"}, 0, "Quillet 1.20.015 (build 2000.305.18.29 RELEASE)\n", ""},
      {{"site", "--version", "--help"}, 0, "Quillet 1.20.015 (build 2000.305.18.29 RELEASE)\n", ""},
      {{"--bogus"}, 1, "", "Error: unknown option --bogus" + unknown},
      {{"--HELP"}, 1, "", "Error: unknown option --HELP" + unknown},
      {{"/S", "--", "site"}, 1, "", "Error: unknown option --" + unknown},
      {{"/O:out", "--version=2", "site"}, 1, "", "Error: unknown option --version=2" + unknown},
  };
  ScopedTempDir dir;
  WriteFile(dir / "site/a.txt", "a\n");
  for (const Case& c : cases) {
    std::string name = c.args.back();
    ToolRun run = RunTool(c.args, dir.Path());
    EXPECT_EQ(run.exitCode, c.exitCode) << name << "\n" << run.out << run.err;
    if (std::string(c.out) == "usage") {
      EXPECT_EQ(run.out.rfind(kUsageLine, 0), 0u) << name << "\n" << run.out;
      ExpectUsageText(run.out, HelpDocumentOf(ToolPath()));
    } else {
      EXPECT_EQ(run.out, c.out) << name;
    }
    EXPECT_EQ(run.err, c.err) << name;
    // Nothing else ran: no walk, no run log.
    EXPECT_FALSE(PathExists(dir / "out")) << name;
    EXPECT_FALSE(PathExists(dir / ".qlet.log")) << name;
  }
  // -h with more letters is the switch /h, which changes nothing.
  ToolRun run = RunTool({"-hS", "/O:out", "site"}, dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(ReadFile(dir / "out/a.txt"), "a\n");
}

TEST(Options, HelpRefusesADocumentNameBeyondThePathLimit) {
  // The tool's own path is longer than a path may be, so its name with ".htm" is never cut.
  ScopedTempDir dir;
  std::string deep = dir / (std::string(150, 'd') + "/" + std::string(150, 'e'));
  ToolRun run = RunBinary(CopyToolWithoutHelp(deep), {"/?", "missing"}, dir.Path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.rfind("Error 206 opening ", 0), 0u) << run.err;
  // The usage text still follows, without a document path that cannot be formed.
  EXPECT_TRUE(Contains(run.out, kUsageLine)) << run.out;
  EXPECT_FALSE(Contains(run.out, "Help document:")) << run.out;
  EXPECT_FALSE(Contains(run.out, ".htm")) << run.out;
  EXPECT_FALSE(PathExists(dir / ".qlet.log"));
}

TEST(Options, OutputDirectoryTooLongEndsTheRun) {
  ScopedTempDir dir;
  ToolRun run = RunTool({"/O:" + std::string(300, 'a'), "missing"}, dir.Path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, kTooLong);
  EXPECT_FALSE(PathExists(dir / ".qlet.log"));
}

TEST(RunLog, HeaderArgumentsAndSummaryWithCrLfLineEnds) {
  ScopedTempDir dir;
  ToolRun run = RunTool({"/ZB", "missing", "-S", "/O:out", "other"}, dir.Path());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(Count(run.out, kNoMatch), 1u) << run.out;

  std::string log = ReadRunLog(dir);
  std::string head = std::string(kBanner) + "\n";
  ASSERT_EQ(log.compare(0, head.size(), head), 0) << log;
  size_t copyrightEnd = log.find('\n', head.size());
  ASSERT_NE(copyrightEnd, std::string::npos);
  EXPECT_GT(copyrightEnd, head.size()) << "copyright line is empty";

  // "HTML cleanup run performed on " with the 24-character ctime text, then an empty line.
  const std::string performed = "HTML cleanup run performed on ";
  ASSERT_EQ(log.compare(copyrightEnd + 1, performed.size(), performed), 0) << log;
  std::string when = log.substr(copyrightEnd + 1 + performed.size(), 26);
  ASSERT_EQ(when.size(), 26u) << log;
  EXPECT_EQ(when.substr(24), "\n\n") << when;
  for (size_t i : {3u, 7u, 10u, 19u}) EXPECT_EQ(when[i], ' ') << when;
  EXPECT_EQ(when[13], ':') << when;
  EXPECT_EQ(when[16], ':') << when;
  EXPECT_TRUE(isdigit(static_cast<unsigned char>(when[23]))) << when;

  std::string rest = log.substr(copyrightEnd + 1 + performed.size() + 26);
  EXPECT_EQ(rest, std::string("Command line arguments: /ZB missing -S /O:out other \n") +
                      "missing: no such file or directory\nother: no such file or directory\n" +
                      kSeenNothing + kNoMatch);
}

TEST(RunLog, EachRunReplacesTheLog) {
  ScopedTempDir dir;
  ASSERT_EQ(RunTool({"first"}, dir.Path()).exitCode, 3);
  ASSERT_EQ(RunTool({"second"}, dir.Path()).exitCode, 3);
  std::string log = ReadRunLog(dir);
  EXPECT_EQ(Count(log, kBanner), 1u) << log;
  EXPECT_TRUE(Contains(log, "Command line arguments: second \n")) << log;
  EXPECT_FALSE(Contains(log, "first")) << log;
}

TEST(RunLog, FallsBackToStandardOutputWhenItCannotBeCreated) {
  ScopedTempDir dir;
  MakeDirs(dir / ".qlet.log");
  ToolRun run = RunTool({"missing"}, dir.Path());
  EXPECT_EQ(run.exitCode, 3);
  // One perror-style line: the name, a colon and a blank, the system's text; then the missing
  // input path.
  EXPECT_EQ(run.err.rfind(std::string(kDefaultWarning) + ".qlet.log: ", 0), 0u) << run.err;
  EXPECT_EQ(Count(run.err, "\n"), 3u) << run.err;
  EXPECT_TRUE(Contains(run.err, "\nmissing: no such file or directory\n")) << run.err;
  // The whole run log is on the console, the no-files message twice (console and log).
  EXPECT_TRUE(Contains(run.out, std::string(kBanner) + "\n")) << run.out;
  EXPECT_TRUE(Contains(run.out, "HTML cleanup run performed on ")) << run.out;
  EXPECT_TRUE(Contains(run.out, "Command line arguments: missing \nmissing: no such file or directory\n" +
                                    std::string(kSeenNothing)))
      << run.out;
  EXPECT_EQ(Count(run.out, kNoMatch), 2u) << run.out;
}

TEST(Options, AbsolutePathsAndSwitchesOnEachTarget) {
  ScopedTempDir dir;
  // The output-directory switch with an absolute directory is a switch on both targets.
  ToolRun run = RunTool({"/O:" + dir.Path() + "/out", "missing"}, dir.Path());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_FALSE(Contains(run.err, kDefaultWarning)) << run.err;
  if (CurrentTarget() == Target::kNative) {
    // On Linux an argument such as /tmp/.../site is an input path, not a switch.
    MakeDirs(dir / "site");
    run = RunTool({"/O:out", dir / "site"}, dir.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Contains(ReadRunLog(dir), "Command line arguments: /O:out " + dir.Path() + "/site \n"));
  }
}

TEST(Options, SwitchAfterAPathAffectsOnlyTheLaterPaths) {
  ScopedTempDir dir;
  const std::string page = "<P>  one   <!-- note -->  two</P>\r\n";
  WriteFile(dir / "first/page.htm", page);
  WriteFile(dir / "second/page.htm", page);
  ToolRun run = RunTool({"first", "/Z", "/O:out", "second"}, dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // The first path went to the default directory before /O: was read, and without /Z.
  EXPECT_EQ(Count(run.err, kDefaultWarning), 1u) << run.err;
  EXPECT_EQ(ReadFile(dir / ".output/page.htm"), page);
  std::string cleaned = ReadFile(dir / "out/page.htm");
  EXPECT_FALSE(Contains(cleaned, "note")) << cleaned;
  EXPECT_FALSE(PathExists(dir / ".output/second"));
  // One run log header for both paths, and the counters add up across both walks.
  std::string log = ReadRunLog(dir);
  EXPECT_EQ(Count(log, kBanner), 1u) << log;
  EXPECT_TRUE(Contains(log, "\n2 file(s) seen overall\n2 file(s) cleaned:\n")) << log;
  EXPECT_TRUE(Contains(run.out, "  Total 2 files\n")) << run.out;
}

TEST(Summary, CountsAndTotalsOfProcessedFiles) {
  ScopedTempDir dir;
  WriteFile(dir / "site/page.htm", std::string(1000, 'x'));
  WriteFile(dir / "site/notes.txt", std::string(100, 'y'));
  WriteFile(dir / "site/old.bak", "skipped");
  ToolRun run = RunTool({"/O:out", "site"}, dir.Path());
  EXPECT_EQ(run.exitCode, 0);
  // Both files are copied unchanged without /Z: 1100 bytes in, 1100 out.
  EXPECT_TRUE(Contains(run.out, "    1100 ->     1100 -       0 ( 0%)  Total 2 files\n")) << run.out;
  std::string log = ReadRunLog(dir);
  EXPECT_TRUE(Contains(log, "3 file(s) seen overall\n2 file(s) cleaned:\n"
                            "\tOriginal:     1100, cleaned:     1100, diff: -     0 ( 0%)\n"))
      << log;
}

TEST(Summary, NothingProcessedMessages) {
  ScopedTempDir dir;
  WriteFile(dir / "site/page.htm", "<P>text</P>\r\n");
  WriteFile(dir / "excluded/only.bak", "skipped");

  // Every file excluded: the message has no line break.
  ToolRun run = RunTool({"/O:out", "excluded"}, dir.Path());
  EXPECT_EQ(run.exitCode, 0);
  const std::string unknown = "No files processed for some unknown reason\n";
  EXPECT_EQ(run.out.substr(run.out.size() - unknown.size()), unknown) << run.out;
  std::string log = ReadRunLog(dir);
  const std::string ending = "1 file(s) seen overall\n" + unknown;
  ASSERT_GE(log.size(), ending.size()) << log;
  EXPECT_EQ(log.substr(log.size() - ending.size()), ending) << log;

  // With /U, a second run finds nothing new.
  ASSERT_EQ(RunTool({"/U", "/O:out", "site"}, dir.Path()).exitCode, 0);
  run = RunTool({"/U", "/O:out", "site"}, dir.Path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(Contains(run.out, "No new or changed files\n")) << run.out;
  EXPECT_TRUE(Contains(ReadRunLog(dir), "1 file(s) seen overall\nNo new or changed files\n"));
}

}  // namespace
