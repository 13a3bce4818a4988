// The directory walk on an in-memory tree: hook order and context state, how the argument is
// split, the hook results, and the single open enumeration.
#include "walk/walk_context.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/shell_pattern.h"
#include "test_support/fake_file_system.h"

namespace {

// Records every hook with the context state it saw, and answers with preset results.
class cRecordingWalker : public cTreeWalker {
 public:
  // One text line per hook call, in call order. The tests compare whole sequences, so a hook that
  // is missing, repeated or out of place fails them.
  std::vector<std::string> events;
  std::map<std::string, int> fileResults;       // by file name; 0 when absent
  std::map<std::string, int> directoryResults;  // by directory name; 1 when absent
  // Set before Walk is called, since OnFile and OnDirectory dereference it.
  cFileFinder* finder = nullptr;                 // to check which record entry points at
  std::string throwOnFile;                       // a file name whose OnFile throws

  // No directory has been entered yet, so current is expected empty and the file count 0, while
  // root, fullRoot and spec already hold the split argument.
  void BeginWalk(cWalkContext& walk) override {
    events.push_back("Begin root=" + Text(walk.root) + " full=" + Text(walk.fullRoot) +
                     " spec=" + Text(walk.spec) + " current=" + Text(walk.current) +
                     " files=" + std::to_string(walk.fileCount));
  }
  // The paths are recorded beside the counts to show that the walk has put them back: relative is
  // empty and current is the root again, however deep it went.
  int EndWalk(cWalkContext& walk) override {
    events.push_back("End dirs=" + std::to_string(walk.dirCount) +
                     " files=" + std::to_string(walk.fileCount) + " rel=" + Text(walk.relative) +
                     " current=" + Text(walk.current) + " full=" + Text(walk.currentFull));
    return 0;
  }
  int OnFile(cWalkContext& walk, const WIN32_FIND_DATA& entry) override {
    // A file is reported straight from the finder's own record, so both the context's entry and
    // the argument must be that very object, not a copy of it.
    EXPECT_EQ(walk.entry, &finder->Record()) << entry.cFileName;
    EXPECT_EQ(&entry, &finder->Record()) << entry.cFileName;
    events.push_back("File " + std::string(entry.cFileName) + " in " + Text(walk.current) +
                     " #" + std::to_string(walk.fileCount));
    // The event is recorded before the throw, so the file whose hook failed is still the last line
    // in events.
    if (throwOnFile == entry.cFileName) throw std::runtime_error("hook failed");
    // Looked up by bare name, so files of the same name in different directories get the same
    // answer. The default 0 lets the walk go on.
    auto result = fileResults.find(entry.cFileName);
    return result == fileResults.end() ? 0 : result->second;
  }
  int OnDirectory(cWalkContext& walk, const WIN32_FIND_DATA& entry) override {
    EXPECT_EQ(walk.entry, &entry) << entry.cFileName;
    // Directories are offered once the enumeration that found them is over, so the entry must be
    // the walk's own copy. The finder's record no longer belongs to that directory by then.
    EXPECT_NE(walk.entry, &finder->Record()) << entry.cFileName;
    events.push_back("Dir " + std::string(entry.cFileName) + " in " + Text(walk.current));
    auto result = directoryResults.find(entry.cFileName);
    // 1 is the answer that descends. As the default, it lets a recursive test reach the whole tree
    // without presets.
    return result == directoryResults.end() ? 1 : result->second;
  }
  // Called once the context has moved into the directory: relative, current and currentFull
  // already include it, and dirCount counts it. The root is entered too, with an empty name.
  void EnterDirectory(cWalkContext& walk, const char* name) override {
    events.push_back("Enter '" + std::string(name) + "' rel=" + Text(walk.relative) +
                     " current=" + Text(walk.current) + " full=" + Text(walk.currentFull) +
                     " dirs=" + std::to_string(walk.dirCount));
  }
  // The context has not gone back to the parent yet, so current still names the directory being
  // left.
  void LeaveDirectory(cWalkContext& walk, const char* name) override {
    events.push_back("Leave '" + std::string(name) + "' current=" + Text(walk.current));
  }
  // The error is written as a decimal number, so ERROR_ACCESS_DENIED appears in the expected lines
  // as 5.
  void OnUnreachable(cWalkContext&, const char* path, DWORD error) override {
    events.push_back("Unreachable " + std::string(path) + " error=" + std::to_string(error));
  }

 private:
  // Copies the text, so an event keeps the path as it was at the time of the call even though the
  // walk goes on changing its strings.
  static std::string Text(const cString& s) { return s.Str(); }
};

// One walk of pathArg over fs with a fresh context; the context stays readable afterwards.
struct WalkRun {
  cWalkContext walk;
  cRecordingWalker walker;

  // Preset answers must be in the walker before this call. The finder lives only as long as the
  // call: when a hook throws, unwinding destroys it, and walker.finder must not be used after the
  // return.
  void Run(cFakeFileSystem& fs, const char* pathArg, bool recursive) {
    cFakeFileFinder finder(&fs);
    walker.finder = &finder;
    walk.Walk(finder, pathArg, recursive, walker);
  }
};

using Events = std::vector<std::string>;

// site: four files at the root (one without a dot, one with two), a subdirectory with a file
// and a nested subdirectory.
void AddSite(cFakeFileSystem& fs) {
  // The tests expect files in the order in which they are added here, so moving a line changes the
  // expected events and their numbers.
  fs.AddFile("site\\index.htm");
  fs.AddFile("site\\README");
  fs.AddFile("site\\a.b.htm");
  fs.AddFile("site\\style.css");
  // docs and deep are never added themselves; the walk finds them because files lie under them.
  fs.AddFile("site\\docs\\guide.htm");
  fs.AddFile("site\\docs\\deep\\index.htm");
}

// --- argument forms and hook order

TEST(WalkContext, DirectoryArgumentReportsMatchingFilesInOrder) {
  cFakeFileSystem fs;
  AddSite(fs);
  WalkRun run;
  run.Run(fs, "site", false);
  // A directory argument takes every file, names without a dot or with two included.
  EXPECT_EQ(run.walker.events,
            (Events{"Begin root=site full=C:\\cwd\\site spec=*.* current= files=0",
                    "Enter '' rel= current=site full=C:\\cwd\\site dirs=1",
                    "File index.htm in site #1", "File README in site #2", "File a.b.htm in site #3",
                    "File style.css in site #4", "Leave '' current=site",
                    "End dirs=1 files=4 rel= current=site full=C:\\cwd\\site"}));
}

TEST(WalkContext, RecursiveWalkOffersSubdirectoriesAfterTheFiles) {
  cFakeFileSystem fs;
  AddSite(fs);
  WalkRun run;
  run.Run(fs, "site", true);
  // Files of a directory come before its subdirectories, and each subdirectory is finished before
  // the next. The file count runs on across directories: guide.htm is #5 after the four files of
  // the root.
  EXPECT_EQ(run.walker.events,
            (Events{"Begin root=site full=C:\\cwd\\site spec=*.* current= files=0",
                    "Enter '' rel= current=site full=C:\\cwd\\site dirs=1",
                    "File index.htm in site #1", "File README in site #2", "File a.b.htm in site #3",
                    "File style.css in site #4", "Dir docs in site",
                    "Enter 'docs' rel=docs current=site\\docs full=C:\\cwd\\site\\docs dirs=2",
                    "File guide.htm in site\\docs #5",
                    "Dir deep in site\\docs",
                    "Enter 'deep' rel=docs\\deep current=site\\docs\\deep "
                    "full=C:\\cwd\\site\\docs\\deep dirs=3",
                    "File index.htm in site\\docs\\deep #6",
                    "Leave 'deep' current=site\\docs\\deep",
                    "Leave 'docs' current=site\\docs",
                    "Leave '' current=site",
                    "End dirs=3 files=6 rel= current=site full=C:\\cwd\\site"}));
}

TEST(WalkContext, RelativePathUsesTheFileSystemSeparator) {
  cFakeFileSystem fs('/');
  AddSite(fs);
  WalkRun run;
  run.Run(fs, "site", true);
  // Index 10 follows Begin, Enter '', four files, Dir docs, Enter docs, File guide.htm and Dir
  // deep. The fake's current directory keeps its own backslash; the parts joined to it take '/'.
  EXPECT_EQ(run.walker.events[10],
            "Enter 'deep' rel=docs/deep current=site/docs/deep full=C:\\cwd/site/docs/deep dirs=3");
}

TEST(WalkContext, WildcardArgumentWalksItsDirectoryWithThePattern) {
  cFakeFileSystem fs;
  AddSite(fs);
  WalkRun run;
  run.Run(fs, "site\\*.htm", true);
  EXPECT_EQ(run.walker.events[0], "Begin root=site full=C:\\cwd\\site spec=*.htm current= files=0");
  // index.htm and a.b.htm in site, guide.htm in docs and index.htm in deep. The pattern chooses
  // files only: docs does not match *.htm and is still walked.
  EXPECT_EQ(run.walk.fileCount, 4);  // a.b.htm too: a '*' takes dots as a shell's does
}

// A typed pattern matches as the platform's shells match it: a name with two dots is taken, and
// a name without one as the platform's shell takes it (dir takes README for "*.*", Linux not).
TEST(WalkContext, TypedAllFilesPatternMatchesAsTheShellDoes) {
  cFakeFileSystem fs;
  AddSite(fs);
  WalkRun run;
  // The hooks see the same spec, *.*, as for the plain argument "site", but here it was typed, so
  // README has to pass the shell's match instead of being taken anyway.
  run.Run(fs, "site\\*.*", false);
  Events expected = {"Begin root=site full=C:\\cwd\\site spec=*.* current= files=0",
                     "Enter '' rel= current=site full=C:\\cwd\\site dirs=1",
                     "File index.htm in site #1"};
  // index.htm is number 1 under either rule; the later numbers depend on README. If it matches,
  // a.b.htm is #3 and style.css #4; if not, they are #2 and #3, and End reports 3 files.
  int count = 1;
  if (MatchesLikeShell("README", "*.*"))
    expected.push_back("File README in site #" + std::to_string(++count));
  expected.push_back("File a.b.htm in site #" + std::to_string(++count));
  expected.push_back("File style.css in site #" + std::to_string(++count));
  expected.push_back("Leave '' current=site");
  expected.push_back("End dirs=1 files=" + std::to_string(count) +
                     " rel= current=site full=C:\\cwd\\site");
  EXPECT_EQ(run.walker.events, expected);
}

TEST(WalkContext, BareWildcardWalksTheCurrentDirectory) {
  cFakeFileSystem fs;
  fs.AddFile("top.htm");
  fs.AddFile("site\\index.htm");
  WalkRun run;
  // With no directory part, root and current stay empty, and only the full path names the current
  // directory. That is why the File line has two blanks before its number.
  run.Run(fs, "*.htm", false);
  EXPECT_EQ(run.walker.events,
            (Events{"Begin root= full=C:\\cwd spec=*.htm current= files=0",
                    "Enter '' rel= current= full=C:\\cwd dirs=1", "File top.htm in  #1",
                    "Leave '' current=", "End dirs=1 files=1 rel= current= full=C:\\cwd"}));
  // The finder is asked for everything, not for *.htm. The walk matches the names itself, and the
  // path has no separator in front that would make it start at a root.
  EXPECT_EQ(fs.calls[0], "FindFirst *.*");
}

TEST(WalkContext, SingleFileArgumentReportsThatFileOnce) {
  cFakeFileSystem fs;
  AddSite(fs);
  WalkRun run;
  // A file argument is split like a pattern: its directory becomes the root and its name the spec.
  // The directory is therefore entered and counted although only one file was asked for.
  run.Run(fs, "site\\index.htm", false);
  EXPECT_EQ(run.walker.events[0],
            "Begin root=site full=C:\\cwd\\site spec=index.htm current= files=0");
  EXPECT_EQ(run.walk.fileCount, 1);
  EXPECT_EQ(run.walk.dirCount, 1);
}

TEST(WalkContext, SingleFileArgumentWithRecursionFindsTheSameNameBelow) {
  cFakeFileSystem fs;
  AddSite(fs);
  WalkRun run;
  run.Run(fs, "site\\index.htm", true);
  EXPECT_EQ(run.walk.fileCount, 2);
  EXPECT_EQ(run.walker.events[2], "File index.htm in site #1");
  // docs is entered and left without a File line, since guide.htm does not match. Index 7 thus
  // follows Begin, Enter '', the first file, Dir docs, Enter docs, Dir deep and Enter deep.
  EXPECT_EQ(run.walker.events[7], "File index.htm in site\\docs\\deep #2");
}

TEST(WalkContext, PathThatNamesNothingCallsNoHook) {
  for (const char* missing : {"nothing", "site\\nothing.htm", "nowhere\\*.htm"}) {
    // A new file system for each path, because calls gathers lookups and is compared whole below.
    cFakeFileSystem fs;
    AddSite(fs);
    WalkRun run;
    run.Run(fs, missing, true);
    // Not even BeginWalk or EndWalk is called, so a walker learns nothing of such a path from its
    // hooks.
    EXPECT_TRUE(run.walker.events.empty()) << missing;
    // A pattern is not looked up itself; its directory is, and is not there.
    std::string looked = std::string(missing).find('*') == std::string::npos ? missing : "nowhere";
    // One lookup settles it; the walk does not go on to search elsewhere, although recursion was
    // asked for.
    EXPECT_EQ(fs.calls, (Events{"FindFirst " + looked})) << missing;
    EXPECT_EQ(run.walk.fileCount, 0) << missing;
  }
}

// A directory that cannot be listed is named once and walked as empty: its siblings, the files
// before it and the directories after it are all still walked. An argument that cannot be
// reached is named and nothing else is called.
TEST(WalkContext, UnreachableEntriesAreNamedAndTheWalkGoesOn) {
  cFakeFileSystem fs;
  AddSite(fs);
  // Added last so that it is offered after docs, which shows that the walk goes on past the
  // directory it could not list.
  fs.AddFile("site/zeta/last.htm");
  fs.unreachable = {{"site/docs", ERROR_ACCESS_DENIED}};
  WalkRun run;
  run.Run(fs, "site", true);
  EXPECT_EQ(run.walker.events,
            (Events{"Begin root=site full=C:\\cwd\\site spec=*.* current= files=0",
                    "Enter '' rel= current=site full=C:\\cwd\\site dirs=1",
                    "File index.htm in site #1", "File README in site #2", "File a.b.htm in site #3",
                    "File style.css in site #4", "Dir docs in site",
                    "Enter 'docs' rel=docs current=site\\docs full=C:\\cwd\\site\\docs dirs=2",
                    "Unreachable site\\docs error=5", "Leave 'docs' current=site\\docs",
                    "Dir zeta in site",
                    "Enter 'zeta' rel=zeta current=site\\zeta full=C:\\cwd\\site\\zeta dirs=3",
                    "File last.htm in site\\zeta #5", "Leave 'zeta' current=site\\zeta",
                    "Leave '' current=site",
                    "End dirs=3 files=5 rel= current=site full=C:\\cwd\\site"}));
  // rootFailure is for the argument alone; a failure further down is told only through
  // OnUnreachable.
  EXPECT_EQ(run.walk.rootFailure, static_cast<DWORD>(ERROR_SUCCESS));

  // Both forms of argument are refused: a directory, and a single file with its directory part.
  for (const char* argument : {"site", "site\\index.htm"}) {
    cFakeFileSystem refusing;
    AddSite(refusing);
    refusing.unreachable = {{cFakeFileSystem::Normalise(argument), ERROR_FILENAME_EXCED_RANGE}};
    WalkRun refused;
    refused.Run(refusing, argument, true);
    // The list holds this one line: there is no Begin or End around it. 206 is
    // ERROR_FILENAME_EXCED_RANGE.
    EXPECT_EQ(refused.walker.events, (Events{std::string("Unreachable ") + argument + " error=206"}))
        << argument;
    EXPECT_EQ(refused.walk.rootFailure, static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE)) << argument;
    EXPECT_EQ(refused.walk.dirCount, 0) << argument;
  }
}

TEST(WalkContext, TrailingSeparatorsNameTheDirectory) {
  cFakeFileSystem plain;
  AddSite(plain);
  WalkRun expected;
  // The walk of plain "site" is the standard. Comparing every event with it also shows that no
  // typed separator is left over in the root or doubled in a joined path.
  expected.Run(plain, "site", true);
  for (const char* typed : {"site\\", "site/", "site\\\\", "site//", "site\\/"}) {
    cFakeFileSystem fs;
    AddSite(fs);
    WalkRun run;
    run.Run(fs, typed, true);
    EXPECT_EQ(run.walker.events, expected.walker.events) << typed;
  }
  // A file is no directory: with a separator after it, the argument names nothing.
  cFakeFileSystem fs;
  AddSite(fs);
  WalkRun run;
  run.Run(fs, "site\\index.htm\\", true);
  EXPECT_TRUE(run.walker.events.empty());
  EXPECT_EQ(run.walk.dirCount, 0);
}

TEST(WalkContext, RootArgumentKeepsItsSeparator) {
  cFakeFileSystem fs;
  fs.AddFile("C:\\top.htm");
  WalkRun run;
  // The separator is part of the name here: without it "C:" would mean the drive's current
  // directory, not its root.
  run.Run(fs, "C:\\", false);
  EXPECT_EQ(run.walker.events[0], "Begin root=C:\\ full=C:\\ spec=*.* current= files=0");
  EXPECT_EQ(run.walker.events[2], "File top.htm in C:\\ #1");
}

TEST(WalkContext, DriveRootKeepsItsSeparator) {
  cFakeFileSystem fs;
  fs.AddFile("C:\\top.htm");
  fs.AddFile("C:\\sub\\page.htm");
  WalkRun run;
  run.Run(fs, "C:\\*.htm", true);
  EXPECT_EQ(run.walker.events[0], "Begin root=C:\\ full=C:\\ spec=*.htm current= files=0");
  EXPECT_EQ(run.walker.events[4],
            "Enter 'sub' rel=sub current=C:\\sub full=C:\\sub dirs=2");
}

// --- names and attributes

TEST(WalkContext, DotEntriesAreNeverReported) {
  cFakeFileSystem fs;
  fs.AddFile("d\\README");
  fs.AddFile("d\\a.b.htm");
  // A leading dot does not hide a name: .profile is reported and .git walked like the others. The
  // exact list of events would fail if "." or ".." were offered as well.
  fs.AddFile("d\\.profile");
  fs.AddFile("d\\ok.txt");
  fs.AddDirectory("d\\.git");
  // The hidden attribute does not keep a directory out of the walk either.
  fs.AddDirectory("d\\hidden", FILE_ATTRIBUTE_HIDDEN);
  WalkRun run;
  run.Run(fs, "d", true);
  EXPECT_EQ(run.walker.events,
            (Events{"Begin root=d full=C:\\cwd\\d spec=*.* current= files=0",
                    "Enter '' rel= current=d full=C:\\cwd\\d dirs=1",
                    "File README in d #1", "File a.b.htm in d #2", "File .profile in d #3",
                    "File ok.txt in d #4", "Dir .git in d",
                    "Enter '.git' rel=.git current=d\\.git full=C:\\cwd\\d\\.git dirs=2",
                    "Leave '.git' current=d\\.git",
                    "Dir hidden in d",
                    "Enter 'hidden' rel=hidden current=d\\hidden full=C:\\cwd\\d\\hidden dirs=3",
                    "Leave 'hidden' current=d\\hidden",
                    "Leave '' current=d",
                    "End dirs=3 files=4 rel= current=d full=C:\\cwd\\d"}));
}

TEST(WalkContext, WithoutRecursionNoDirectoryIsOffered) {
  cFakeFileSystem fs;
  AddSite(fs);
  WalkRun run;
  run.Run(fs, "site", false);
  // rfind from position 0 can match only at the very start, so this checks for the prefix "Dir "
  // and ignores the same text later in the line.
  for (const std::string& event : run.walker.events) EXPECT_NE(event.rfind("Dir ", 0), 0u) << event;
  EXPECT_EQ(run.walk.dirCount, 1);
}

// --- hook results

struct ResultCase {
  const char* name;     // case name
  const char* hookOn;   // file or directory name that answers
  bool isFile;          // OnFile or OnDirectory answers
  int result;           // the answer
  Events expected;      // File, Dir, Leave and End events that follow Begin
};

// Tree: r has files 1.htm, 2.htm and subdirectories a (with a\b\c\deep.htm and a\x.htm) and z.
void AddResultTree(cFakeFileSystem& fs) {
  fs.AddFile("r\\1.htm");
  fs.AddFile("r\\2.htm");
  fs.AddFile("r\\a\\x.htm");
  fs.AddFile("r\\a\\b\\c\\deep.htm");
  // Stands after deep.htm in the same directory, so its absence from the events shows that an
  // answer for deep.htm took effect at once.
  fs.AddFile("r\\a\\b\\c\\after.htm");
  // Added after b's files but expected before Dir b, since a directory's files are all reported
  // before its subdirectories.
  fs.AddFile("r\\a\\y.htm");
  // An empty directory after a. Whether it is offered tells an answer that ends only a from one
  // that ends the whole walk.
  fs.AddDirectory("r\\z");
}

// Cuts events down to what the result cases compare, leaving out Begin and Enter.
Events Outline(const Events& events) {
  Events outline;
  for (const std::string& event : events) {
    if (event.rfind("Begin", 0) == 0 || event.rfind("Enter", 0) == 0) continue;
    // "File 1.htm in r #1" becomes "File 1.htm", and "Leave 'a' current=r\a" becomes "Leave 'a'".
    // A mark that is not found gives npos, which keeps the whole text. The second position is
    // found in the full event, but as a length it may safely exceed the shortened string.
    outline.push_back(event.substr(0, event.find(" in ")).substr(0, event.find(" current=")));
  }
  return outline;
}

TEST(WalkContext, HookResultsSteerTheWalk) {
  // From OnFile, 2 ends the file's directory with its subdirectories and the parent goes on, 3 and
  // 4 end the walk, and 7 changes nothing. From OnDirectory, 1 descends, 2 also drops the siblings
  // after it, 3 ends the walk, and 0 or 9 skips that directory. Directories already entered are
  // still left, and End still comes. With 3 for c, r, a and b were entered and 1, 2, x and y seen:
  // dirs=3 files=4.
  const ResultCase cases[] = {
      {"FileTwoAtRootStopsEverything", "1.htm", true, 2,
       {"File 1.htm", "Leave ''", "End dirs=1 files=1 rel="}},
      {"FileThreeDeepEndsTheWalk", "deep.htm", true, 3,
       {"File 1.htm", "File 2.htm", "Dir a", "File x.htm", "File y.htm", "Dir b", "Dir c",
        "File deep.htm", "Leave 'c'", "Leave 'b'", "Leave 'a'", "Leave ''",
        "End dirs=4 files=5 rel="}},
      {"FileFourDeepEndsTheWalk", "deep.htm", true, 4,
       {"File 1.htm", "File 2.htm", "Dir a", "File x.htm", "File y.htm", "Dir b", "Dir c",
        "File deep.htm", "Leave 'c'", "Leave 'b'", "Leave 'a'", "Leave ''",
        "End dirs=4 files=5 rel="}},
      {"FileTwoInSubdirectoryGoesOnInParent", "x.htm", true, 2,
       {"File 1.htm", "File 2.htm", "Dir a", "File x.htm", "Leave 'a'", "Dir z", "Leave 'z'",
        "Leave ''", "End dirs=3 files=3 rel="}},
      {"FileOtherValueGoesOn", "1.htm", true, 7,
       {"File 1.htm", "File 2.htm", "Dir a", "File x.htm", "File y.htm", "Dir b", "Dir c",
        "File deep.htm", "File after.htm", "Leave 'c'", "Leave 'b'", "Leave 'a'", "Dir z",
        "Leave 'z'", "Leave ''", "End dirs=5 files=6 rel="}},
      {"DirectoryZeroSkipsOnlyThatOne", "a", false, 0,
       {"File 1.htm", "File 2.htm", "Dir a", "Dir z", "Leave 'z'", "Leave ''",
        "End dirs=2 files=2 rel="}},
      {"DirectoryOtherValueSkipsOnlyThatOne", "a", false, 9,
       {"File 1.htm", "File 2.htm", "Dir a", "Dir z", "Leave 'z'", "Leave ''",
        "End dirs=2 files=2 rel="}},
      {"DirectoryTwoStopsItsSiblings", "a", false, 2,
       {"File 1.htm", "File 2.htm", "Dir a", "Leave ''", "End dirs=1 files=2 rel="}},
      {"DirectoryThreeEndsTheWalk", "c", false, 3,
       {"File 1.htm", "File 2.htm", "Dir a", "File x.htm", "File y.htm", "Dir b", "Dir c",
        "Leave 'b'", "Leave 'a'", "Leave ''", "End dirs=3 files=4 rel="}},
  };
  for (const ResultCase& c : cases) {
    cFakeFileSystem fs;
    AddResultTree(fs);
    WalkRun run;
    (c.isFile ? run.walker.fileResults : run.walker.directoryResults)[c.hookOn] = c.result;
    run.Run(fs, "r", true);
    EXPECT_EQ(Outline(run.walker.events), c.expected) << c.name;
    // A walk cut short in the middle of a listing must close its enumeration as well.
    EXPECT_EQ(fs.openEnumerations, 0) << c.name;
  }
}

// --- enumerations and the subdirectory list

TEST(WalkContext, OneEnumerationIsOpenAtATimeWhateverTheDepth) {
  cFakeFileSystem fs;
  fs.AddFile("t\\a\\b\\c\\d\\e\\f.htm");
  fs.AddFile("t\\a\\sibling\\g.htm");
  fs.AddFile("t\\top.htm");
  WalkRun run;
  run.Run(fs, "t", true);
  // t, a, b, c, d, e and sibling. Scans left open while descending would have piled up along the
  // chain from t to e.
  EXPECT_EQ(run.walk.dirCount, 7);
  EXPECT_EQ(fs.implicitCloses, 0);  // each scan closed its enumeration before descending
  EXPECT_EQ(fs.mostOpenEnumerations, 1);
  EXPECT_EQ(fs.openEnumerations, 0);
}

TEST(WalkContext, ManySubdirectoriesAreAllOfferedInOrder) {
  cFakeFileSystem fs;
  const int kDirectories = 40;  // beyond the list's first two sizes
  for (int i = 0; i < kDirectories; ++i) fs.AddFile("m\\d" + std::to_string(i) + "\\f.htm");
  WalkRun run;
  run.Run(fs, "m", true);
  Events offered;
  for (const std::string& event : run.walker.events)
    if (event.rfind("Dir ", 0) == 0) offered.push_back(event);
  // An assertion that stops the test, because the loop below indexes offered up to kDirectories.
  ASSERT_EQ(offered.size(), static_cast<size_t>(kDirectories));
  for (int i = 0; i < kDirectories; ++i)
    EXPECT_EQ(offered[i], "Dir d" + std::to_string(i) + " in m");
  EXPECT_EQ(run.walk.fileCount, kDirectories);
  // One more than the subdirectories, for the root m itself.
  EXPECT_EQ(run.walk.dirCount, kDirectories + 1);
}

TEST(WalkContext, ExceptionFromAHookLeavesAtOnce) {
  cFakeFileSystem fs;
  AddSite(fs);
  WalkRun run;
  run.walker.throwOnFile = "guide.htm";
  EXPECT_THROW(run.Run(fs, "site", true), std::runtime_error);
  // Neither LeaveDirectory nor EndWalk is called for the directories still entered, so a walker
  // cannot count on them for cleaning up after an exception.
  EXPECT_EQ(run.walker.events.back(), "File guide.htm in site\\docs #5");
  EXPECT_EQ(fs.openEnumerations, 0);  // the finder's destructor closed it
}

}  // namespace
