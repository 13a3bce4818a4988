// The console as people and scripts meet it: mistakes in the arguments said on standard error,
// a quiet run, and the progress line on a terminal.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/e2e_harness.h"
#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;
using Files = std::vector<std::string>;

const char kPage[] = "<P>one</P>\r\n";

std::string SizeLine(int from, int to, const std::string& what) {
  char line[64];
  snprintf(line, sizeof line, "%8d -> %8d %c%8d (%2d%%)  ", from, to, to > from ? '+' : '-',
           to > from ? to - from : from - to, from ? ((to > from ? to - from : from - to) * 100 +
                                                      from / 2) / from : 0);
  return line + what;
}

// The run log's summary of a run that cleaned both pages of the site.
const char kTwoCleaned[] = "2 file(s) seen overall\n2 file(s) cleaned:\n"
                           "\tOriginal:       24, cleaned:       24, diff: -     0 ( 0%)\n";

// The run log's block of the walk of the directory site, both pages cleaned by default.
std::string WalkOfSite() {
  return SeparatorLine() +
         "\nStarting directory walk: *.* in [site]=[{f:site}]\n\n"
         "{n:site/index.html}: HTML file; cleaning...\n"
         "\tOriginal:       12, cleaned:       12, diff: -     0 ( 0%)\n"
         "{n:site/os.path.html}: HTML file; cleaning...\n"
         "\tOriginal:       12, cleaned:       12, diff: -     0 ( 0%)\n"
         "\nFinished directory walk: 1 directories, 2 files seen\n" +
         SeparatorLine() + "\n";
}

// The run log after its header and the line of the command line.
std::string RunLogAfterArguments(const ScopedTempDir& dir) {
  std::string log = RunLogOf(dir);
  size_t at = log.find("Command line arguments: ");
  return at == std::string::npos ? log : log.substr(log.find('\n', at) + 1);
}

class Console : public WalkCase {
 protected:
  void SetUp() override {
    WriteFile(dir / "site/index.html", kPage);
    WriteFile(dir / "site/os.path.html", kPage);
    Seal({"site"});
  }
  // The banner block as a run without arguments prints it (its lines are pinned there).
  std::string BannerBlock() {
    std::string out = Run({}).out;
    size_t end = 0;
    for (int line = 0; line < 4 && end != std::string::npos; ++line) end = out.find('\n', end) + 1;
    return out.substr(0, end);
  }
};

// Each mistake of the arguments, and each pattern, with what the run says and does: the console
// (the banner block, then the lines after it), standard error, the run log after its header and
// the exit code.
TEST_F(Console, MistakesInTheArgumentsAreSaid) {
  const std::string copied = SizeLine(12, 12, "{n:site/index.html}");
  const std::string walkOfSite = WalkOfSite();
  const std::string twoCopied = kTwoCleaned;
  const std::vector<std::string> siteLines = {
      copied, SizeLine(12, 12, "{n:site/os.path.html}"), SizeLine(24, 24, "Total 2 files")};
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> console;  // after the banner block
    std::string err;
    std::string log;  // after "Command line arguments: ..."
    bool madeBefore;  // the output tree is made first by a plain run
    const char* tree = nullptr;  // where the site's two pages land, for the cases that say
  } cases[] = {
      {"a pattern takes names with two dots", {"/O:out", "site/*.html"}, 0, siteLines, "",
       SeparatorLine() + "\nStarting directory walk: *.html in [site]=[{f:site}]\n\n"
           "{n:site/index.html}: HTML file; cleaning...\n"
           "\tOriginal:       12, cleaned:       12, diff: -     0 ( 0%)\n"
           "{n:site/os.path.html}: HTML file; cleaning...\n"
           "\tOriginal:       12, cleaned:       12, diff: -     0 ( 0%)\n"
           "\nFinished directory walk: 1 directories, 2 files seen\n" + SeparatorLine() +
           "\n" + twoCopied,
       false},
      {"a pattern in a directory that is not there", {"/O:out", "stie/*.html"}, 3,
       {"No matching files"}, "stie/*.html: no such file or directory\n",
       "stie/*.html: no such file or directory\n0 file(s) seen overall\nNo matching files\n",
       false},
      {"switches after the last path", {"/O:out", "site/index.html", "/S", "/Z"}, 0,
       {copied, SizeLine(12, 12, "Total 1 files")},
       "Warning: /S /Z have no effect: no path follows them\n",
       SeparatorLine() + "\nStarting directory walk: index.html in [site]=[{f:site}]\n\n"
           "{n:site/index.html}: HTML file; cleaning...\n"
           "\tOriginal:       12, cleaned:       12, diff: -     0 ( 0%)\n"
           "\nFinished directory walk: 1 directories, 1 files seen\n" + SeparatorLine() +
           "\n1 file(s) seen overall\n1 file(s) cleaned:\n"
           "\tOriginal:       12, cleaned:       12, diff: -     0 ( 0%)\n", false},
      {"one switch after the last path", {"/O:out", "site", "-s"}, 0, siteLines,
       "Warning: -s has no effect: no path follows it\n", walkOfSite + twoCopied, false},
      {"a letter that is none of /Z's", {"/ZX", "/O:out", "site"}, 0,
       {SizeLine(12, 10, "{n:site/index.html}"), SizeLine(12, 10, "{n:site/os.path.html}"),
        SizeLine(24, 20, "Total 2 files")},
       "Warning: X means nothing in /ZX; ignored\n",
       SeparatorLine() + "\nStarting directory walk: *.* in [site]=[{f:site}]\n\n"
           "{n:site/index.html}: HTML file; cleaning...\n"
           "\tOriginal:       12, cleaned:       10, diff: -     2 (17%)\n"
           "{n:site/os.path.html}: HTML file; cleaning...\n"
           "\tOriginal:       12, cleaned:       10, diff: -     2 (17%)\n"
           "\nFinished directory walk: 1 directories, 2 files seen\n" + SeparatorLine() +
           "\n2 file(s) seen overall\n2 file(s) cleaned:\n"
           "\tOriginal:       24, cleaned:       20, diff: -     4 (17%)\n",
       false},
      {"letters that mean nothing", {"-v", "/KX", "/O:out", "site"}, 0, siteLines,
       "Warning: v means nothing in -v; ignored\nWarning: X means nothing in /KX; ignored\n",
       walkOfSite + twoCopied, false},
      // NOTE: the letters of "/O=out" are read as ever, and its U makes the run an update.
      {"an O without its colon", {"/O=out", "/O:out", "site"}, 0,
       {"No new or changed files"},
       "Warning: O means nothing in /O=out without a colon after it; ignored\n"
       "Warning: = means nothing in /O=out; ignored\n"
       "Warning: o means nothing in /O=out without a colon after it; ignored\n"
       "Warning: t means nothing in /O=out; ignored\n",
       SeparatorLine() + "\nStarting directory walk: *.* in [site]=[{f:site}]\n\n"
           "{n:site/index.html}: up to date\n{n:site/os.path.html}: up to date\n"
           "\nFinished directory walk: 1 directories, 2 files seen\n" + SeparatorLine() +
           "\n2 file(s) seen overall\nNo new or changed files\n", true},
      {"-o and its directory apart", {"-o", "out", "/O:out", "site"}, 3, siteLines,
       "Warning: -o takes the output directory after a colon (-o:out); out is taken as an "
       "input path\nWarning: no output directory given -- using .output\n"
       "out: no such file or directory\n",
       "out: no such file or directory\n" + walkOfSite + twoCopied, false},
      {"-o and its directory apart, alone", {"-o", "out", "site"}, 3, siteLines,
       "Warning: -o takes the output directory after a colon (-o:out); out is taken as an "
       "input path\nWarning: no output directory given -- using .output\n"
       "out: no such file or directory\n",
       "out: no such file or directory\n" + walkOfSite + twoCopied, false, ".output"},
      {"/O and its directory apart", {"/O", "out", "/O:out", "site"}, 3, siteLines,
       "Warning: /O takes the output directory after a colon (/O:out); out is taken as an "
       "input path\nWarning: no output directory given -- using .output\n"
       "out: no such file or directory\n",
       "out: no such file or directory\n" + walkOfSite + twoCopied, false},
  };
  const std::string banner = BannerBlock();
  for (const Case& c : cases) {
    ASSERT_TRUE(RemoveTree(dir / "out"));
    ASSERT_TRUE(RemoveTree(dir / ".output"));
    if (c.madeBefore) {
      ASSERT_EQ(Run({"/O:out", "site"}).exitCode, 0);
    }
    ToolRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.out << run.err;
    std::vector<std::string> console;
    for (const std::string& line : c.console) console.push_back(Expand(dir, line));
    EXPECT_EQ(run.out.substr(0, banner.size()), banner) << c.name;
    EXPECT_EQ(ConsoleAfterBanner(run.out), console) << c.name << "\n" << run.out;
    EXPECT_EQ(run.err, Expand(dir, c.err)) << c.name;
    std::string log = RunLogOf(dir);
    std::string arguments = "Command line arguments: ";
    for (const std::string& argument : c.args) arguments += argument + " ";
    size_t at = log.find(arguments + "\n");
    ASSERT_NE(at, std::string::npos) << c.name << "\n" << log;
    EXPECT_EQ(log.substr(at + arguments.size() + 1), Expand(dir, c.log)) << c.name;
    if (c.tree) {
      EXPECT_EQ(ListFiles(dir / c.tree), (Files{"index.html", "os.path.html"})) << c.name;
    }
  }
}

// Errors in the arguments are on standard error, the banner alone on standard output.
TEST_F(Console, ArgumentErrorsAreOnStandardError) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  } cases[] = {
      {{}, 2, "Error: no input files/directory given -- aborting\n"},
      {{"/S", "/Z"}, 2, "Error: no input files/directory given -- aborting\n"},
      {{"/J:x", "site"}, 1, "Error: /J:x is not a number of workers -- aborting\n"},
      {{"/R", "site"}, 1, "Warning: Restore option no longer supported (use output directory)\n"},
      {{"/O:" + std::string(300, 'a'), "site"}, 1,
       "Error: output directory path too long -- aborting\n"},
  };
  for (const Case& c : cases) {
    ToolRun run = Run(c.args);
    std::string shown = c.args.empty() ? "no arguments" : c.args[0];
    EXPECT_EQ(run.exitCode, c.exitCode) << shown;
    EXPECT_EQ(run.err, c.err) << shown;
    EXPECT_EQ(ConsoleAfterBanner(run.out), std::vector<std::string>{}) << shown << run.out;
    EXPECT_FALSE(PathExists(dir / ".qlet.log")) << shown;
  }
}

// An output directory that cannot be made is found out before the walk: one line in the
// system's words on standard error and in the run log, no file looked at, no summary, exit 1.
TEST_F(Console, OutputDirectoryThatCannotBeMadeIsSaidOnce) {
  ToolRun run = Run({"/S", "/O:/proc/nope", "site"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(ConsoleAfterBanner(run.out), std::vector<std::string>{}) << run.out;
  const std::string line =
      CurrentTarget() == Target::kWin32
          ? "Error: cannot use output directory Z:\\proc\\nope: File not found.\n"
          : "Error: cannot use output directory /proc/nope: No such file or directory\n";
  EXPECT_EQ(run.err, line);
  std::string log = RunLogOf(dir);
  EXPECT_EQ(log.substr(log.find("Command line arguments: ")),
            "Command line arguments: /S /O:/proc/nope site \n" + line);
}

// A quiet run: no banner and no per-file lines; warnings, errors and the summary stay, and the
// run log is the one of a run without it.
TEST_F(Console, QuietRunKeepsWarningsErrorsAndTheSummary) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-q", "site", "missing"},
        std::vector<std::string>{"site", "--quiet", "missing"},
        std::vector<std::string>{"/SQ", "site", "missing"}}) {
    ASSERT_TRUE(RemoveTree(dir / ".output"));
    ToolRun run = Run(args);
    EXPECT_EQ(run.exitCode, 3) << args[0];
    EXPECT_EQ(run.out, SizeLine(24, 24, "Total 2 files\n")) << args[0];
    EXPECT_EQ(run.err, "Warning: no output directory given -- using .output\n"
                       "missing: no such file or directory\n")
        << args[0];
    EXPECT_EQ(RunLogAfterArguments(dir),
              Expand(dir, WalkOfSite() + "missing: no such file or directory\n" + kTwoCleaned))
        << args[0];
    EXPECT_EQ(ListFiles(dir / ".output"), (Files{"index.html", "os.path.html"})) << args[0];
  }
  // The Q of /ZQ is a cleaning letter, not the quiet switch.
  ToolRun run = Run({"/ZQ", "/O:out", "site"});
  EXPECT_EQ(run.out.rfind("Quillet ", 0), 0u) << run.out;
}

// What a terminal shows of a run: its screen drawn from the bytes it received, with the
// control sequences of Wine's console (cursor moves, erasing to the end of the line) applied.
// lines: every state of the cursor's line when a carriage return arrives.
struct Screen {
  std::vector<std::string> rows{1};
  std::vector<std::string> returns;
  size_t row = 0, column = 0;

  void Put(char c) {
    std::string& line = rows[row];
    if (line.size() <= column) line.resize(column + 1, ' ');
    line[column++] = c;
  }
  void Draw(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      char c = bytes[i];
      if (c == '\r') {
        returns.push_back(rows[row]);
        column = 0;
      } else if (c == '\n') {
        if (++row == rows.size()) rows.emplace_back();
        column = 0;
      } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        size_t end = i + 2;
        while (end < bytes.size() && !isalpha(static_cast<unsigned char>(bytes[end]))) ++end;
        std::string parameter = bytes.substr(i + 2, end - i - 2);
        int count = isdigit(static_cast<unsigned char>(parameter[0])) ? atoi(parameter.c_str()) : 1;
        char command = end < bytes.size() ? bytes[end] : ' ';
        if (command == 'K' && rows[row].size() > column) rows[row].resize(column);
        if (command == 'C') column += count;
        if (command == 'D') column -= std::min(column, static_cast<size_t>(count));
        if (command == 'G') column = count - 1;
        i = end;
      } else {
        Put(c);
      }
    }
  }
  // The rows with trailing blanks taken off, the empty last one dropped.
  std::vector<std::string> Text() const {
    std::vector<std::string> text;
    for (std::string line : rows) text.push_back(line.erase(line.find_last_not_of(' ') + 1));
    while (!text.empty() && text.back().empty()) text.pop_back();
    return text;
  }
};

// --progress on a terminal: the line shows files done of files found and the bytes, is
// rewritten in place, and is gone when the summary comes.
TEST_F(Console, ProgressLineOnATerminalIsClearedAtTheEnd) {
  ToolRun run = RunToolOnTerminal({"-q", "--progress", "/O:out", "site"}, dir.Path());
  EXPECT_EQ(run.exitCode, 0);
  Screen screen;
  screen.Draw(run.out);
  std::regex progress("\\d+ of \\d+ files, \\d+(\\.\\d)? (B|KB) in, \\d+(\\.\\d)? (B|KB) out *");
  bool shown = false;
  for (const std::string& line : screen.returns) shown = shown || std::regex_match(line, progress);
  EXPECT_TRUE(shown) << run.out;
  EXPECT_EQ(screen.Text(), (std::vector<std::string>{SizeLine(24, 24, "Total 2 files")}))
      << run.out;
}

// Without a terminal on standard error the progress line is never drawn.
TEST_F(Console, ProgressLineNeedsATerminal) {
  ToolRun run = Run({"--progress", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ConsoleAfterBanner(run.out).size(), 3u) << run.out;
}

}  // namespace
