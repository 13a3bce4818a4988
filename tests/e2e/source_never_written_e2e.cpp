// Every way of naming the place of a source as its own destination, as one table: a cleaned and
// a copied file, with and without /U, one worker and the default workers. Each run must leave
// the sources as they were, down to their inode and time, and say why in the run log.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <sstream>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;

const char kPage[] = "<B>keep</B>\n<!-- c -->\n";
const char kText[] = "text\n";
// The two files of every row: one the engine cleans, one that is copied.
const char* const kFiles[] = {"a.htm", "b.txt"};

// The bytes, permission bits, inode and last-write time of every file below dir but the run
// log: a file written onto itself keeps its bytes, but a replaced one gets another inode.
std::string SourceState(const std::string& dir) {
  std::ostringstream state;
  for (const std::string& name : ListFiles(dir)) {
    if (name.size() >= 9 && name.compare(name.size() - 9, 9, ".qlet.log") == 0) continue;
    struct stat info;
    lstat((dir + "/" + name).c_str(), &info);
    state << name << ' ' << std::oct << (info.st_mode & 07777) << std::dec << ' ' << info.st_ino
          << ' ' << info.st_mtim.tv_sec << '.' << info.st_mtim.tv_nsec << ' '
          << std::hash<std::string>{}(ReadFile(dir + "/" + name)) << '\n';
  }
  return state.str();
}

// Replaces every "{F}" in text with file, "{FULL}" with full and "{EXT}" with file's extension.
std::string Fill(std::string text, const std::string& file, const std::string& full) {
  struct Mark {
    const char* mark;
    std::string value;
  } marks[] = {{"{F}", file}, {"{FULL}", full}, {"{EXT}", file.substr(file.rfind('.'))}};
  for (const Mark& m : marks)
    for (size_t at = text.find(m.mark); at != std::string::npos; at = text.find(m.mark, at))
      text.replace(at, strlen(m.mark), m.value);
  return text;
}

// One way of naming the place: run in cwd (below the fixture) with args, each file's line
// names it as source.
struct Road {
  const char* name;
  const char* cwd;                                     // where the tool runs, below the fixture
  std::vector<std::string> args;                       // "{F}": the file, "{FULL}": w in full
  std::string source;                                  // the source as the log names it
  std::function<void(const ScopedTempDir&)> arrange;   // links and second names, or nothing
  bool windowsOnly;                                    // a spelling only Windows reads as w
};

void NoLinks(const ScopedTempDir&) {}

TEST(SourceNeverWritten, EveryRoadToTheSourceItselfIsRefused) {
  const std::vector<Road> roads = {
      // the output directory names the walked one, the file given by its bare name
      {"dot", "w", {"/O:.", "{F}"}, "{F}", NoLinks, false},
      {"bare /O:", "w", {"/O:", "{F}"}, "{F}", NoLinks, false},
      {"dot slash", "w", {"/O:./", "{F}"}, "{F}", NoLinks, false},
      {"dot backslash", "w", {"/O:.\\", "{F}"}, "{F}", NoLinks, false},
      {"dot and two slashes", "w", {"/O:.//", "{F}"}, "{F}", NoLinks, false},
      {"full path", "w", {"/O:{FULL}", "{F}"}, "{F}", NoLinks, false},
      {"full path and separator", "w", {"/O:{FULL}/", "{F}"}, "{F}", NoLinks, false},
      {"through a parent", "w", {"/O:sub/..", "{F}"}, "{F}", NoLinks, false},
      {"pattern", "w", {"/O:.", "*{EXT}"}, "{F}", NoLinks, false},
      {"link to the directory", "w", {"/O:here", "{F}"}, "{F}",
       [](const ScopedTempDir& dir) { ASSERT_EQ(symlink(".", (dir / "w/here").c_str()), 0); },
       false},
      {"other case", "w", {"/O:{FULL}", "{F}"}, "{F}", NoLinks, true},
      // the input names the walked directory
      {"parent of the current directory", "w/sub", {"/O:..", "../{F}"}, "../{F}", NoLinks, false},
      {"dot input", "w", {"/O:.", "."}, "./{F}", NoLinks, false},
      {"dot-slash name", "w", {"/O:.", "./{F}"}, "./{F}", NoLinks, false},
      {"full input", "w", {"/O:.", "{FULL}/{F}"}, "{FULL}/{F}", NoLinks, false},
      // a second name of the file itself in the output directory
      {"second name", "w", {"/O:twin", "{F}"}, "{F}",
       [](const ScopedTempDir& dir) {
         MakeDirs(dir / "w/twin");
         for (const char* file : kFiles)
           ASSERT_EQ(link((dir / "w/" + file).c_str(), (dir / "w/twin/" + file).c_str()), 0);
       },
       false},
  };
  const bool windows = CurrentTarget() == Target::kWin32;
  for (const Road& road : roads) {
    if (road.windowsOnly && !windows) continue;
    for (const char* update : {"", "/U"}) {
      for (const char* workers : {"/J:1", ""}) {
        ScopedTempDir dir;
        WriteFile(dir / "w/a.htm", kPage);
        WriteFile(dir / "w/b.txt", kText);
        MakeDirs(dir / "w/sub");
        road.arrange(dir);
        std::string full = Full(dir, "w");
        if (road.windowsOnly)
          for (char& c : full) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        const std::string before = SourceState(dir / "w");
        const std::string where = std::string("[row] ") + road.name + (*update ? " /U" : "") +
                                  (*workers ? " /J:1" : "");
        for (const char* file : kFiles) {
          std::vector<std::string> args = {"-ZZ"};
          if (*update) args.push_back(update);
          if (*workers) args.push_back(workers);
          for (const std::string& arg : road.args) args.push_back(Fill(arg, file, full));
          ToolRun run = RunTool(args, dir / road.cwd);
          const std::string log = FoldLineEnds(ReadFile(dir / road.cwd + "/.qlet.log"));
          EXPECT_EQ(run.exitCode, 0) << where << " " << file << "\n" << run.out << run.err;
          const std::string line =
              Native(Fill(road.source, file, full)) + ": destination is the source file -- skipped\n";
          EXPECT_NE(log.find(line), std::string::npos) << where << " " << file << "\n" << log;
          EXPECT_EQ(log.find("cleaning..."), std::string::npos) << where << " " << file << log;
          EXPECT_EQ(log.find("copying..."), std::string::npos) << where << " " << file << log;
          EXPECT_EQ(SourceState(dir / "w"), before) << where << " " << file;
        }
      }
    }
  }
}

}  // namespace
