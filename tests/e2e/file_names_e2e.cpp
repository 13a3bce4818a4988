// Names in every script on both targets: each page is cleaned and each other file copied under
// its own name, typed as an argument or found by the walk, and named in the run log and on the
// console exactly as it is spelt; on Windows also on a console window, where the code page of
// the console cannot show them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;

// Written with CR LF, as the cleaned page is.
const char kPage[] = "<HTML><BODY><P>Hello</P></BODY></HTML>\r\n";
const char kText[] = "plain text\n";

struct Name {
  const char* what;
  std::string name;  // a directory's name; the files below it add an extension to it
  bool win32;        // Windows can hold it (a '"' or bytes that are no UTF-8 it cannot)
};

const Name kNames[] = {
    {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", true},
    {"Greek", "\xCE\xB5\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC", true},
    {"Cyrillic", "\xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", true},
    {"emoji", "smile \xF0\x9F\x98\x80", true},
    {"spaces", "my  site page", true},
    {"single quotes", "it's 'here'", true},
    {"double quotes", "say \"cheese\"", false},
    {"bytes that are no UTF-8", "caf\xE9 \xFF", false},
};

std::vector<const Name*> NamesOfTarget() {
  std::vector<const Name*> names;
  for (const Name& name : kNames)
    if (name.win32 || CurrentTarget() == Target::kNative) names.push_back(&name);
  return names;
}

// Every name as a directory holding a page and a text file of the same name.
class FileNames : public WalkCase {
 protected:
  void SetUp() override {
    for (const Name* name : NamesOfTarget()) {
      WriteFile(dir / ("site/" + name->name + "/" + name->name + ".html"), kPage);
      WriteFile(dir / ("site/" + name->name + "/" + name->name + ".txt"), kText);
    }
    Seal({"site"});
  }
};

TEST_F(FileNames, EveryNameIsCleanedOrCopiedAndNamedAsItIsSpelt) {
  ToolRun run = Run({"/S", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  std::string log = RunLogOf(dir);
  for (const Name* name : NamesOfTarget()) {
    const std::string page = name->name + "/" + name->name + ".html",
                      text = name->name + "/" + name->name + ".txt";
    EXPECT_EQ(ReadFile(dir / ("out/" + page)), kPage) << name->what;
    EXPECT_EQ(ReadFile(dir / ("out/" + text)), kText) << name->what;
    EXPECT_EQ(Count(log, Native("site/" + page) + ": HTML file; cleaning...\n"), 1)
        << name->what << "\n" << log;
    EXPECT_EQ(Count(log, Native("site/" + text) + ": non-HTML file; copying...\n"), 1)
        << name->what << "\n" << log;
    EXPECT_EQ(Count(run.out, "  " + Native("site/" + page) + "\n"), 1) << name->what << run.out;
    EXPECT_EQ(Count(run.out, "  " + Native("site/" + text) + "\n"), 1) << name->what << run.out;
  }
}

TEST_F(FileNames, TypedNamesReachTheWalk) {
  for (const Name* name : NamesOfTarget()) {
    const std::string page = "site/" + name->name + "/" + name->name + ".html";
    const std::string out = "typed/" + std::string(name->what);
    ToolRun run = Run({"/O:" + out, page, "site/" + name->name + "/*.txt"});
    EXPECT_EQ(run.exitCode, 0) << name->what << "\n" << run.out << run.err;
    EXPECT_EQ(ReadFile(dir / (out + "/" + name->name + ".html")), kPage) << name->what;
    EXPECT_EQ(ReadFile(dir / (out + "/" + name->name + ".txt")), kText) << name->what;
    std::string log = RunLogOf(dir);
    EXPECT_NE(log.find("Command line arguments: /O:" + out + " " + page + " "), std::string::npos)
        << name->what << "\n" << log;
    // The directory stays as typed; the name is joined to it with the target's separator.
    const std::string shown = "site/" + name->name + Separator() + name->name + ".html";
    EXPECT_EQ(Count(run.out, "  " + shown + "\n"), 1) << name->what << run.out;
  }
}

// The current directory and the output directory may be named in any script too: the run log
// lands in the one, the mirror in the other, and the walk's full root names both as spelt.
TEST_F(FileNames, CurrentAndOutputDirectoriesInAnyScript) {
  const std::string work = "\xE4\xBD\x9C\xE6\xA5\xAD \xCF\x88";  // Japanese and Greek
  const std::string out = "\xD0\xB2\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4";  // Cyrillic
  const std::string page = kNames[0].name + "/" + kNames[0].name + ".html";
  WriteFile(dir / (work + "/site/" + page), kPage);
  ToolRun run = RunTool({"/S", "/O:" + out, "site"}, dir / work);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(ReadFile(dir / (work + "/" + out + "/" + page)), kPage);
  std::string log = FoldLineEnds(ReadFile(dir / (work + "/.qlet.log")));
  EXPECT_NE(log.find("Starting directory walk: *.* in [site]=[" + Full(dir, work + "/site") + "]"),
            std::string::npos)
      << log;
}

TEST_F(FileNames, AMissingNameIsNamedAsTyped) {
  for (const Name* name : NamesOfTarget()) {
    ToolRun run = Run({"/O:out", "none " + name->name});
    EXPECT_EQ(run.exitCode, 3) << name->what;
    EXPECT_EQ(run.err, "none " + name->name + ": no such file or directory\n") << name->what;
  }
}

// The characters a terminal drew, in the order they came: Wine's console moves the cursor over
// blanks ("\x1b[2C") and sends other control sequences, which are taken out.
std::string DrawnText(const std::string& bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') continue;
    if (bytes[i] != '\x1b' || i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      text += bytes[i];
      continue;
    }
    size_t end = i + 2;
    while (end < bytes.size() && !isalpha(static_cast<unsigned char>(bytes[end]))) ++end;
    if (end < bytes.size() && bytes[end] == 'C') {
      int count = atoi(bytes.substr(i + 2, end - i - 2).c_str());
      text.append(static_cast<size_t>(count > 0 ? count : 1), ' ');
    }
    i = end;
  }
  return text;
}

// On a terminal the names are drawn as the characters they are, on standard output and error. NOTE: Wine's console draws a
// character beyond U+FFFF as two replacement characters whatever a program writes (the wide
// call with the surrogate pair included), so there the emoji is left out of this check.
TEST_F(FileNames, TheConsoleShowsEveryName) {
  // A name that names nothing is said on standard error, the same terminal here.
  const std::string missing = "none " + kNames[1].name;
  ToolRun run = RunToolOnTerminal({"/S", "/O:out", "site", missing}, dir.Path());
  EXPECT_EQ(run.exitCode, 3) << run.out;
  const std::string drawn = DrawnText(run.out);
  EXPECT_NE(drawn.find(missing + ": no such file or directory\n"), std::string::npos) << drawn;
  for (const Name* name : NamesOfTarget()) {
    if (CurrentTarget() == Target::kWin32 && std::string(name->what) == "emoji") continue;
    const std::string page = Native("site/" + name->name + "/" + name->name + ".html");
    EXPECT_NE(drawn.find("  " + page + "\n"), std::string::npos) << name->what << "\n" << drawn;
  }
}

}  // namespace
