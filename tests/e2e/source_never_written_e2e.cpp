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

// path with each '/' turned into '\\' and each '\\' into '/': both separate on both targets.
std::string OtherSeparators(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : c == '\\' ? '/' : c;
  return path;
}

// Replaces every "{F}" in text with file, "{FULL}" with full, "{OTHER}" with full in the other
// separators and "{EXT}" with file's extension.
std::string Fill(std::string text, const std::string& file, const std::string& full) {
  struct Mark {
    const char* mark;
    std::string value;
  } marks[] = {{"{F}", file},
               {"{FULL}", full},
               {"{OTHER}", OtherSeparators(full)},
               {"{EXT}", file.substr(file.rfind('.'))}};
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

// What a row's failures are labelled with: its name and the switches it ran with.
std::string RowName(const char* name, const char* update, const char* workers) {
  return std::string("[row] ") + name + (*update ? " /U" : "") + (*workers ? " /J:1" : "");
}

// The arguments of road's run for file: -ZZ, the update and workers switches, the road's own.
std::vector<std::string> RoadArgs(const Road& road, const char* update, const char* workers,
                                  const char* file, const std::string& full) {
  std::vector<std::string> args = {"-ZZ"};
  if (*update) args.push_back(update);
  if (*workers) args.push_back(workers);
  for (const std::string& arg : road.args) args.push_back(Fill(arg, file, full));
  return args;
}

// Gives each file of w a second name in the directory other (below the fixture).
void NameTwice(const ScopedTempDir& dir, const std::string& other) {
  MakeDirs(dir / other);
  for (const char* file : kFiles)
    ASSERT_EQ(link((dir / "w/" + file).c_str(), (dir / other + "/" + file).c_str()), 0);
}

// Moves each file of w into the directory other and leaves in its place a link to it, its
// target spelt from w with prefix before the name.
void MoveBehindLinks(const ScopedTempDir& dir, const std::string& other, const std::string& prefix) {
  MakeDirs(dir / other);
  for (const char* file : kFiles) {
    ASSERT_EQ(rename((dir / "w/" + file).c_str(), (dir / other + "/" + file).c_str()), 0);
    ASSERT_EQ(symlink((prefix + file).c_str(), (dir / "w/" + file).c_str()), 0);
  }
}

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
      {"full path, other separator", "w", {"/O:{OTHER}", "{F}"}, "{F}", NoLinks, false},
      {"other case", "w", {"/O:{FULL}", "{F}"}, "{F}", NoLinks, true},
      // the input names the walked directory
      {"parent of the current directory", "w/sub", {"/O:..", "../{F}"}, "../{F}", NoLinks, false},
      {"dot input", "w", {"/O:.", "."}, "./{F}", NoLinks, false},
      {"dot-slash name", "w", {"/O:.", "./{F}"}, "./{F}", NoLinks, false},
      {"full input", "w", {"/O:.", "{FULL}/{F}"}, "{FULL}/{F}", NoLinks, false},
      // a second name of the file itself in the output directory
      {"second name", "w", {"/O:twin", "{F}"}, "{F}",
       [](const ScopedTempDir& dir) { NameTwice(dir, "w/twin"); }, false},
      // the source a link to its own destination
      {"source linked to its destination", "w", {"/O:twin", "{F}"}, "{F}",
       [](const ScopedTempDir& dir) { MoveBehindLinks(dir, "w/twin", "twin/"); }, false},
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
        const std::string where = RowName(road.name, update, workers);
        for (const char* file : kFiles) {
          ToolRun run = RunTool(RoadArgs(road, update, workers, file, full), dir / road.cwd);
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

// The last-write time of what path names (a link's target), to the 100 nanoseconds that both
// targets keep.
std::string WriteTimeOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return "none";
  return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec / 100);
}

// Every road by which a source is read, where the destination lies elsewhere: the file is read
// as it stood when the walk listed it (a link's target, a file with a second name), written with
// its bytes and its last-write time, and left as it was.
TEST(SourceNeverWritten, EveryRoadToASourceReadsItAsItStood) {
  const std::vector<Road> roads = {
      {"bare name", "w", {"/O:../out", "{F}"}, "{F}", NoLinks, false},
      {"pattern", "w", {"/O:../out", "*{EXT}"}, "{F}", NoLinks, false},
      {"dot input", "w", {"/O:../out", "."}, "./{F}", NoLinks, false},
      {"full input", "w", {"/O:../out", "{FULL}/{F}"}, "{FULL}/{F}", NoLinks, false},
      {"a second name elsewhere", "w", {"/O:../out", "{F}"}, "{F}",
       [](const ScopedTempDir& dir) { NameTwice(dir, "elsewhere"); }, false},
      {"a link to a file elsewhere", "w", {"/O:../out", "{F}"}, "{F}",
       [](const ScopedTempDir& dir) { MoveBehindLinks(dir, "elsewhere", "../elsewhere/"); },
       false},
  };
  std::string cleaned;  // what the first road wrote for the page: every road writes the same
  for (const Road& road : roads) {
    for (const char* update : {"", "/U"}) {
      for (const char* workers : {"/J:1", ""}) {
        ScopedTempDir dir;
        WriteFile(dir / "w/a.htm", kPage);
        WriteFile(dir / "w/b.txt", kText);
        SetWriteTime(dir / "w/a.htm", 1000000000);
        road.arrange(dir);
        const std::string full = Full(dir, "w");
        const std::string before = SourceState(dir / "w");
        const std::string beforeElsewhere = SourceState(dir / "elsewhere");
        const std::string where = RowName(road.name, update, workers);
        // A road that names no file walks both at once: one run is all of them.
        bool eachFile = false;
        for (const std::string& arg : road.args)
          eachFile = eachFile || arg.find('{') != std::string::npos;
        for (const char* file : kFiles) {
          if (eachFile || file == kFiles[0]) {
            ToolRun run = RunTool(RoadArgs(road, update, workers, file, full), dir / road.cwd);
            EXPECT_EQ(run.exitCode, 0) << where << " " << file << "\n" << run.out << run.err;
          }
          const std::string log = FoldLineEnds(ReadFile(dir / road.cwd + "/.qlet.log"));
          const bool page = std::string(file) == "a.htm";
          const std::string line = Native(Fill(road.source, file, full)) +
                                   (page ? ": HTML file; cleaning...\n"
                                         : ": non-HTML file; copying...\n");
          EXPECT_NE(log.find(line), std::string::npos) << where << " " << file << "\n" << log;
          const std::string written = ReadFile(dir / "out/" + file);
          if (!page) {
            EXPECT_EQ(written, kText) << where;
          } else if (cleaned.empty()) {
            cleaned = written;
            EXPECT_NE(cleaned, kPage) << where << " the comment is gone";
            EXPECT_NE(cleaned, "") << where;
          } else {
            EXPECT_EQ(written, cleaned) << where;
          }
          EXPECT_EQ(WriteTimeOf(dir / "out/" + file), WriteTimeOf(dir / "w/" + file))
              << where << " " << file << ": the source's last-write time";
        }
        EXPECT_EQ(SourceState(dir / "w"), before) << where;
        EXPECT_EQ(SourceState(dir / "elsewhere"), beforeElsewhere) << where;
      }
    }
  }
}

// One overlap of the output tree and the walked one: the files of the fixture, the run, the
// lines the run log must and must not hold, and the trees that must come through unchanged.
struct Overlap {
  const char* name;
  std::vector<std::string> files;       // written with their bytes; "*" ones older than the
                                        // rest, "+" ones large enough to keep a worker busy
  std::vector<std::pair<std::string, std::string>> links;  // link, target
  std::vector<std::string> args;        // after -ZZ, /U and /J:1
  std::vector<std::string> lines;       // "{D:path}" is the full path of path
  std::vector<std::string> absent;      // text the run log must not hold
  int exitCode;
  std::vector<std::string> sealed;      // trees whose files must stay as they were
};

// Replaces "{D:path}" in text with the full path of path below dir, as the tool writes it.
std::string FillFull(std::string text, const ScopedTempDir& dir) {
  for (size_t at = text.find("{D:"); at != std::string::npos; at = text.find("{D:", at)) {
    size_t end = text.find('}', at);
    std::string full = Full(dir, text.substr(at + 3, end - at - 3));
    text.replace(at, end + 1 - at, full);
    at += full.size();
  }
  return text;
}

TEST(SourceNeverWritten, OverlappingTreesNeverReplaceASource) {
  const std::string refused = " is a source file -- skipped\n";
  const std::vector<Overlap> overlaps = {
      {"output inside the walked tree",
       {"src/a.htm", "src/b.txt", "*src/sub/a.htm", "*src/sub/b.txt"},
       {},
       {"/S", "/O:src/sub", "src"},
       {"src/a.htm: destination {D:src/sub/a.htm}" + refused,
        "src/b.txt: destination {D:src/sub/b.txt}" + refused},
       {"cleaning...", "copying..."},
       3,
       {"src"}},
      {"output through a link into the walked tree",
       {"src/a.htm", "src/b.txt", "*src/sub/a.htm", "*src/sub/b.txt"},
       {{"outlink", "src/sub"}},
       {"/S", "/O:outlink", "src"},
       {"src/a.htm: destination {D:outlink/a.htm}" + refused,
        "src/b.txt: destination {D:outlink/b.txt}" + refused},
       {"cleaning...", "copying..."},
       3,
       {"src"}},
      {"walked tree inside the output",
       {"*out/in/a.htm", "*out/in/b.txt", "out/in/in/a.htm", "out/in/in/b.txt"},
       {},
       {"/S", "/O:out", "out/in"},
       {"out/in/in/a.htm: destination {D:out/in/a.htm}" + refused,
        "out/in/in/b.txt: destination {D:out/in/b.txt}" + refused,
        "out/in/a.htm: HTML file; cleaning...\n", "out/in/b.txt: non-HTML file; copying...\n"},
       {},
       3,
       {"out/in"}},
      {"walked tree through a link inside the output",
       {"*out/in/a.htm", "*out/in/b.txt", "out/in/in/a.htm", "out/in/in/b.txt"},
       {{"inlink", "out/in"}},
       {"/S", "/O:out", "inlink"},
       {"inlink/in/a.htm: destination {D:out/in/a.htm}" + refused,
        "inlink/in/b.txt: destination {D:out/in/b.txt}" + refused},
       {},
       3,
       {"out/in"}},
      // a worker busy with 0.htm: the refusal is found on another, and stays when the file is
      // done again alone
      {"output inside the walked tree, workers busy",
       {"+src/0.htm", "src/a.htm", "src/b.txt", "*src/sub/a.htm", "*src/sub/b.txt"},
       {},
       {"/S", "/O:src/sub", "src"},
       {"src/a.htm: destination {D:src/sub/a.htm}" + refused,
        "src/b.txt: destination {D:src/sub/b.txt}" + refused},
       {"a.htm: HTML file; cleaning...", "b.txt: non-HTML file; copying..."},
       3,
       {}},
      // the trees of the run's other input paths are as safe as the walked one
      {"another input inside the output",
       {"site/in/a.htm", "site/in/b.txt", "*out/in/a.htm", "*out/in/b.txt"},
       {},
       {"/S", "/O:out", "site", "out/in"},
       {"site/in/a.htm: destination {D:out/in/a.htm}" + refused,
        "site/in/b.txt: destination {D:out/in/b.txt}" + refused},
       {"site/in/a.htm: HTML", "site/in/b.txt: non-HTML"},
       3,
       {"out/in"}},
      {"output inside another input",
       {"other/a.htm", "other/b.txt", "*src/sub/a.htm", "*src/sub/b.txt"},
       {},
       {"/S", "/O:src/sub", "other", "src"},
       {"other/a.htm: destination {D:src/sub/a.htm}" + refused,
        "other/b.txt: destination {D:src/sub/b.txt}" + refused},
       {"other/a.htm: HTML", "other/b.txt: non-HTML"},
       3,
       {"src"}},
      {"files an earlier input wrote",
       {"site/in/c.htm", "site/in/d.txt", "out/in/z.txt"},
       {},
       {"/S", "/O:out", "site", "out/in"},
       {"site/in/c.htm: HTML file; cleaning...\n", "out/in/c.htm: written by this run -- skipped\n",
        "out/in/d.txt: written by this run -- skipped\n"},
       {"out/in/c.htm: HTML", "out/in/d.txt: non-HTML"},
       0,
       {}},
      // the mirrors of in/zz/* land in zz, which the walk may enter after they are written
      {"files this run wrote",
       {"out/in/in/zz/a.htm", "out/in/in/zz/b.txt", "out/in/zz/c.txt"},
       {},
       {"/S", "/O:out", "out/in"},
       {"out/in/in/zz/a.htm: HTML file; cleaning...\n",
        "out/in/in/zz/b.txt: non-HTML file; copying...\n"},
       {"out/in/zz/a.htm: HTML", "out/in/zz/b.txt: non-HTML"},
       0,
       {}},
  };
  for (const Overlap& overlap : overlaps) {
    for (const char* update : {"", "/U"}) {
      for (const char* workers : {"/J:1", ""}) {
        const std::string where = RowName(overlap.name, update, workers);
        ScopedTempDir dir;
        for (std::string file : overlap.files) {
          bool older = file[0] == '*';
          bool large = file[0] == '+';
          if (older || large) file.erase(0, 1);
          std::string bytes = file.find(".htm") != std::string::npos ? kPage : kText;
          if (large)
            for (int i = 0; i < 16; ++i) bytes += bytes;
          WriteFile(dir / file, bytes);
          // Older than its source, so that /U would replace it.
          if (older) SetWriteTime(dir / file, 1000000000);
        }
        for (const auto& link : overlap.links)
          ASSERT_EQ(symlink((dir / link.second).c_str(), (dir / link.first).c_str()), 0) << where;
        std::vector<std::string> before;
        for (const std::string& tree : overlap.sealed) before.push_back(SourceState(dir / tree));
        std::vector<std::string> args = {"-ZZ"};
        if (*update) args.push_back(update);
        if (*workers) args.push_back(workers);
        // Paths go with the target's separator, as the log writes what the walk joins.
        for (const std::string& arg : overlap.args)
          args.push_back(arg.compare(0, 3, "/O:") == 0 ? "/O:" + Native(arg.substr(3))
                                                        : arg[0] == '/' ? arg : Native(arg));
        ToolRun run = RunTool(args, dir.Path());
        const std::string log = RunLogOf(dir);
        EXPECT_EQ(run.exitCode, overlap.exitCode) << where << "\n" << run.out << run.err;
        for (const std::string& line : overlap.lines) {
          // A line is the source's: relative with the target's separator, then a full path.
          size_t colon = line.find(": ");
          std::string expected = Native(line.substr(0, colon)) + FillFull(line.substr(colon), dir);
          EXPECT_NE(log.find(expected), std::string::npos) << where << "\n" << expected << log;
        }
        for (const std::string& text : overlap.absent)
          EXPECT_EQ(log.find(Native(text)), std::string::npos) << where << "\n" << text << log;
        for (size_t i = 0; i < overlap.sealed.size(); ++i)
          EXPECT_EQ(SourceState(dir / overlap.sealed[i]), before[i]) << where << " "
                                                                      << overlap.sealed[i];
      }
    }
  }
}

}  // namespace
