// A walk knows what it wrote into the directories it made itself, and spares the look at a
// destination there that can only find nothing. From outside nothing of that shows: what was
// written before in the same directory, by the same walk or an earlier one of the run, and what
// stood in a directory that was there before, is seen as each file's own look saw it, with one
// worker or many.
#include <gtest/gtest.h>

#include <time.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;

const char kPage[] = "<HTML><BODY><P>Page %s</P></BODY></HTML>\n";

std::string Page(const std::string& name) {
  std::string page(kPage);
  return page.replace(page.find("%s"), 2, name);
}

bool OnWindows() { return CurrentTarget() == Target::kWin32; }

class FreshOutput : public WalkCase {
 protected:
  // Writes a page (or bytes) at relative path with the last-write time seconds.
  void Write(const std::string& path, const std::string& bytes, long seconds) {
    WriteFile(dir / path, bytes);
    SetWriteTime(dir / path, seconds);
  }
  // Runs the tool with one worker and with four over a fresh output, each time into out, and
  // gives the run logs; the two must agree.
  std::vector<std::string> RunBoth(const std::vector<std::string>& args, int expectedExit) {
    std::vector<std::string> logs;
    for (const char* workers : {"/J:1", "/J:4"}) {
      EXPECT_EQ(system(("rm -rf '" + (dir / "out") + "'").c_str()), 0);
      std::vector<std::string> all = {workers};
      all.insert(all.end(), args.begin(), args.end());
      ToolRun run = Run(all);
      EXPECT_EQ(run.exitCode, expectedExit) << workers << run.out << run.err;
      static const std::regex varying("HTML cleanup run performed on [^\n]*\n|/J:[0-9]");
      logs.push_back(std::regex_replace(RunLogOf(dir), varying, ""));
    }
    EXPECT_EQ(logs[0], logs[1]);
    return logs;
  }

  const long past_ = static_cast<long>(time(nullptr)) - 7200;  // the sources' time
};

// Names that differ in case alone are one file on Windows: the second is looked at, and /U
// finds it up to date with what the first wrote. Linux keeps both.
TEST_F(FreshOutput, NamesThatFoldTogetherInOneDirectoryAreLookedAt) {
  Write("site/d/Page.htm", Page("upper"), past_);
  Write("site/d/page.htm", Page("lower"), past_);
  Write("site/d/Logo.gif", "GIF89a upper", past_);
  Write("site/d/logo.gif", "GIF89a lower", past_);
  for (int i = 0; i < 4; ++i) Write("site/d/p" + std::to_string(i) + ".htm", Page("p"), past_);
  Seal({"site"});
  std::string log = RunBoth({"/S", "/U", "/Z", "/O:out", "site"}, 0)[0];
  EXPECT_EQ(Count(log, ": up to date\n"), OnWindows() ? 2 : 0) << log;
  EXPECT_EQ(Count(log, ": HTML file; cleaning...\n"), OnWindows() ? 5 : 6) << log;
  EXPECT_EQ(ListFiles(dir / "out").size(), OnWindows() ? 6u : 8u);
}

// A second input tree mirrored onto the same place in the same run sees what the first wrote:
// an unchanged file is up to date, a directory stands where its file goes, and on Windows a name
// differing in case alone is the first tree's file.
TEST_F(FreshOutput, SecondTreeOntoTheSameOutputSeesWhatTheFirstWrote) {
  Write("site/a.htm", Page("a"), past_);
  Write("site/b.gif", "GIF89a b", past_);
  Write("site/Page.htm", Page("upper"), past_);
  Write("site/c.htm/inside.txt", "inside\n", past_);
  Write("site/guide.htm/inside.txt", "inside\n", past_);
  Write("site2/a.htm", Page("a2"), past_);
  Write("site2/b.gif", "GIF89a b2", past_ + 60);
  Write("site2/page.htm", Page("lower"), past_);
  Write("site2/c.htm", Page("c2"), past_);
  Write("site2/Guide.htm", Page("guide2"), past_);
  Write("site2/new.htm", Page("new"), past_);
  Seal({"site", "site2"});
  std::string log = RunBoth({"/S", "/U", "/Z", "/O:out", "site", "site2"}, 3)[0];
  auto expectLine = [&log](const std::string& line, bool expected) {
    EXPECT_EQ(log.find(line) != std::string::npos, expected) << line << log;
  };
  expectLine(Native("site2/a.htm") + ": up to date\n", true);
  expectLine(Native("site2/b.gif") + ": non-HTML file; copying...\n", true);
  expectLine(Native("site2/c.htm") + ": Cannot replace destination file " + Full(dir, "out/c.htm") +
                 "\n",
             true);
  expectLine(Native("site2/page.htm") + ": up to date\n", OnWindows());
  expectLine(Native("site2/Guide.htm") + ": Cannot replace destination file " +
                 Full(dir, "out/Guide.htm") + "\n",
             OnWindows());
  expectLine(Native("site2/new.htm") + ": HTML file; cleaning...\n", true);
  EXPECT_NE(ReadFile(dir / "out/a.htm").find("Page a<"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "out/b.gif"), "GIF89a b2");
  EXPECT_EQ(ReadFile(dir / "out/c.htm/inside.txt"), "inside\n");
}

// A file and a directory whose names differ in case alone: the file comes first in its
// directory's walk; on Windows the directory then cannot be made where the file stands.
TEST_F(FreshOutput, FileAndDirectoryWhoseNamesFoldTogether) {
  Write("site/Guide.htm", Page("guide"), past_);
  Write("site/other.htm", Page("other"), past_);
  Write("site/guide.htm/inside.txt", "inside\n", past_);
  Write("site/guide.htm/more.txt", "more\n", past_);
  Seal({"site"});
  std::string log = RunBoth({"/S", "/Z", "/O:out", "site"}, OnWindows() ? 3 : 0)[0];
  EXPECT_EQ(Count(log, ": cannot create destination directory " + Full(dir, "out/guide.htm") +
                           "\n"),
            OnWindows() ? 2 : 0)
      << log;
  EXPECT_TRUE(PathExists(dir / "out/Guide.htm"));
  EXPECT_EQ(PathExists(dir / "out/guide.htm/inside.txt"), !OnWindows());
}

// In directories that were there before the run every destination is looked at, not only the
// first of each directory.
TEST_F(FreshOutput, DirectoriesThatWereThereAreLookedAtForEveryFile) {
  for (const char* sub : {"", "sub/"}) {
    std::string in = std::string("site/") + sub;
    std::string out = std::string("out/") + sub;
    for (int i = 0; i < 4; ++i) {
      std::string n = std::to_string(i);
      Write(in + "new" + n + ".htm", Page("new"), past_);
      Write(in + "kept" + n + ".htm", Page("kept"), past_);
      Write(in + "dir" + n + ".htm", Page("dir"), past_);
    }
  }
  Seal({"site"});
  for (const char* workers : {"/J:1", "/J:4"}) {
    EXPECT_EQ(system(("rm -rf '" + (dir / "out") + "'").c_str()), 0);
    for (const char* sub : {"", "sub/"})
      for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i);
        Write(std::string("out/") + sub + "kept" + n + ".htm", "kept\n", past_);
        MakeDirs(dir / (std::string("out/") + sub + "dir" + n + ".htm"));
      }
    ToolRun run = Run({workers, "/S", "/U", "/Z", "/O:out", "site"});
    EXPECT_EQ(run.exitCode, 3) << workers << run.out << run.err;
    std::string log = RunLogOf(dir);
    EXPECT_EQ(Count(log, ": up to date\n"), 8) << workers << log;
    EXPECT_EQ(Count(log, ": Cannot replace destination file "), 8) << workers << log;
    EXPECT_EQ(Count(log, ": HTML file; cleaning...\n"), 8) << workers << log;
    EXPECT_EQ(ReadFile(dir / "out/sub/kept3.htm"), "kept\n");
  }
}

}  // namespace
