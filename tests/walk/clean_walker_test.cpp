// The per-file decision of the clean-and-copy walker as a table on a fake tree and a fake file
// access: every exclusion and its order, the destination that is the source, up to date, each
// failure with its run-log line and its error line, and the accounting of processed and failed
// files.
#include "walk/clean_walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "markup/markup_filter.h"
#include "support/diagnostics_log.h"
#include "support/system_error_text.h"
#include "test_support/fake_file_access.h"
#include "test_support/fake_file_system.h"
#include "test_support/temp_dir.h"
#include "walk/walk_input_path.h"

namespace {

// path with every '/' turned into the separator that the walker inserts.
std::string P(std::string path) {
  std::replace(path.begin(), path.end(), '/', kPathSeparator);
  return path;
}

// What one walk of the fake tree wrote and counted.
struct WalkResult {
  std::string files;               // the run log between the walk's opening and closing blocks
  std::string console;             // the console's bytes
  std::string errors;              // the bytes of the walk's error stream
  std::vector<std::string> calls;  // the file access's calls
  RunTotals totals;                // the walk's counts
};

// Walks "site" on tree with the output directory "out" (recursively), the run log and the
// console going to files of their own.
WalkResult WalkSite(cFakeFileSystem& tree, cFakeFileAccess& files, bool updateOnly,
                    const std::vector<std::string>* excludes = nullptr) {
  ScopedTempDir dir;
  FILE* log = fopen(dir.File("log").c_str(), "wb");
  FILE* console = fopen(dir.File("console").c_str(), "wb");
  FILE* errors = fopen(dir.File("errors").c_str(), "wb");
  EXPECT_TRUE(log && console && errors);
  WalkResult result;
  if (!log || !console || !errors) return result;
  cMarkupFilter engine;
  WalkSettings settings;
  settings.outputDirectory = "out";
  settings.recursive = true;
  settings.updateOnly = updateOnly;
  settings.excludes = excludes;
  settings.engine = &engine;
  settings.files = &files;
  settings.runLog = log;
  settings.console = console;
  settings.errors = errors;
  settings.totals = &result.totals;
  WalkInputPath(tree, "site", settings);
  fclose(log);
  fclose(console);
  fclose(errors);
  std::string text = ReadBytes(dir.File("log"));
  size_t begin = text.find("]\n\n");
  size_t end = text.rfind("\nFinished directory walk: ");
  if (begin != std::string::npos && end != std::string::npos && end >= begin + 3)
    result.files = text.substr(begin + 3, end - begin - 3);
  result.console = ReadBytes(dir.File("console"));
  result.errors = ReadBytes(dir.File("errors"));
  // Before its first file, every walk makes the output directory; the cases see the calls after.
  EXPECT_TRUE(!files.calls.empty() && files.calls[0] == "MakeDirectoryPath out");
  if (!files.calls.empty()) result.calls.assign(files.calls.begin() + 1, files.calls.end());
  return result;
}

// One file in the walked tree and what the walker does with it.
struct FileCase {
  const char* name;                               // names the case in a failure message
  const char* file;                               // below site, with '/'
  DWORD attributes;                               // its attributes (0: normal)
  bool updateOnly;                                // /U
  std::function<void(cFakeFileAccess&)> arrange;  // the answers of the file access
  std::string log;                                // its run-log lines, with '/'
  std::vector<std::string> calls;                 // the file access's calls, with '/'
  int processed;                                  // files counted as cleaned or copied
  unsigned failed;                                // files counted as failed
  std::string errors;  // the line naming a failed file on the error stream, with '/'
  std::vector<std::string> excludes = {};  // --exclude patterns
};

void Nothing(cFakeFileAccess&) {}

// The calls that clean site/<name> into out/<name>; the clean gives the sizes.
std::vector<std::string> CleanCalls(const std::string& name) {
  std::string s = "site/" + name, d = "out/" + name;
  return {"IsSameFile site out",
          "LookAtDestination " + s + " " + d,
          "MakeDirectoryPath out",
          "LookAtSource " + s,
          "Clean " + name + " " + s + " " + d};
}

TEST(CleanWalkerOnFile, DecidesEachFileAsTheTableSays) {
  const std::string sizeLine = "\tOriginal:        0, cleaned:        0, diff: -     0 ( 0%)\n";
  const std::vector<FileCase> cases = {
      // exclusions, in their order, ask the disk nothing
      {"dotted name",
       ".htaccess",
       0,
       false,
       Nothing,
       "site/.htaccess: excluded (dotted name)\n",
       {},
       0,
       0,
       ""},
      {"dotted before hidden",
       ".secret",
       FILE_ATTRIBUTE_HIDDEN,
       false,
       Nothing,
       "site/.secret: excluded (dotted name)\n",
       {},
       0,
       0,
       ""},
      {"hidden",
       "secret.htm",
       FILE_ATTRIBUTE_HIDDEN,
       false,
       Nothing,
       "site/secret.htm: excluded (hidden)\n",
       {},
       0,
       0,
       ""},
      {"hidden before extension",
       "old.bak",
       FILE_ATTRIBUTE_HIDDEN,
       false,
       Nothing,
       "site/old.bak: excluded (hidden)\n",
       {},
       0,
       0,
       ""},
      {"extension in any case",
       "old.BAK",
       0,
       false,
       Nothing,
       "site/old.BAK: excluded (extension)\n",
       {},
       0,
       0,
       ""},
      // --exclude patterns come after the walk's own exclusions and ask the disk nothing
      {"excluded by pattern",
       "notes.txt",
       0,
       false,
       Nothing,
       "site/notes.txt: excluded (pattern *.txt)\n",
       {},
       0,
       0,
       "",
       {"*.css", "*.txt"}},
      {"extension before pattern",
       "old.bak",
       0,
       false,
       Nothing,
       "site/old.bak: excluded (extension)\n",
       {},
       0,
       0,
       "",
       {"*.bak"}},
      {"pattern that does not match",
       "notes.txt",
       0,
       false,
       Nothing,
       "site/notes.txt: non-HTML file; copying...\n" + sizeLine,
       {"IsSameFile site out", "LookAtDestination site/notes.txt out/notes.txt", "MakeDirectoryPath out", "Copy site/notes.txt out/notes.txt"},
       1,
       0,
       "",
       {"notes", "*/notes.txt"}},
      // a destination that is the source itself, tested before up to date
      {"destination is the source",
       "page.htm",
       0,
       true,
       [](cFakeFileAccess& f) {
         f.sameFiles.insert({P("site/page.htm"), P("out/page.htm")});
         f.upToDate.insert(P("site/page.htm"));
       },
       "site/page.htm: destination is the source file -- skipped\n",
       {"IsSameFile site out", "LookAtDestination site/page.htm out/page.htm"},
       0,
       0,
       ""},
      // a destination directory that is the walked one holds only the sources themselves
      {"destination directory is the source's",
       "page.htm",
       0,
       false,
       [](cFakeFileAccess& f) { f.sameFiles.insert({"site", "out"}); },
       "site/page.htm: destination is the source file -- skipped\n",
       {"IsSameFile site out"},
       0,
       0,
       ""},
      // up to date only with /U
      {"up to date",
       "page.htm",
       0,
       true,
       [](cFakeFileAccess& f) { f.upToDate.insert(P("site/page.htm")); },
       "site/page.htm: up to date\n",
       {"IsSameFile site out", "LookAtDestination site/page.htm out/page.htm"},
       0,
       0,
       ""},
      {"newer source with /U is cleaned",
       "page.htm",
       0,
       true,
       Nothing,
       "site/page.htm: HTML file; cleaning...\n" + sizeLine,
       {"IsSameFile site out", "LookAtDestination site/page.htm out/page.htm", "MakeDirectoryPath out", "LookAtSource site/page.htm",
        "Clean page.htm site/page.htm out/page.htm"},
       1,
       0,
       ""},
      {"without /U the times are not asked", "page.htm", 0, false,
       [](cFakeFileAccess& f) { f.upToDate.insert(P("site/page.htm")); },
       "site/page.htm: HTML file; cleaning...\n" + sizeLine, CleanCalls("page.htm"), 1, 0, ""},
      // failures: each has its line and the file is not counted
      // the output directory was made before the walk, and is gone when the file needs it
      {"destination directory cannot be made",
       "page.htm",
       0,
       false,
       [](cFakeFileAccess& f) { f.unmakeableLater.insert("out"); },
       "site/page.htm: cannot create destination directory out\n",
       {"IsSameFile site out", "LookAtDestination site/page.htm out/page.htm", "MakeDirectoryPath out"},
       0,
       1,
       "site/page.htm: cannot create destination directory out\n"},
      {"HTML destination cannot be replaced",
       "page.htm",
       0,
       false,
       [](cFakeFileAccess& f) { f.unreplaceable.insert(P("out/page.htm")); },
       "site/page.htm: Cannot replace destination file out/page.htm\n",
       {"IsSameFile site out", "LookAtDestination site/page.htm out/page.htm", "MakeDirectoryPath out"},
       0,
       1,
       "site/page.htm: Cannot replace destination file out/page.htm\n"},
      {"other destination cannot be replaced",
       "logo.gif",
       0,
       false,
       [](cFakeFileAccess& f) { f.unreplaceable.insert(P("out/logo.gif")); },
       "site/logo.gif: Cannot replace destination file out/logo.gif\n",
       {"IsSameFile site out", "LookAtDestination site/logo.gif out/logo.gif", "MakeDirectoryPath out"},
       0,
       1,
       "site/logo.gif: Cannot replace destination file out/logo.gif\n"},
      {"clean fails",
       "page.htm",
       0,
       false,
       [](cFakeFileAccess& f) { f.uncleanable.insert(P("site/page.htm")); },
       "site/page.htm: HTML file; cleaning...\n\tError occurred; please check output\n",
       {"IsSameFile site out", "LookAtDestination site/page.htm out/page.htm", "MakeDirectoryPath out", "LookAtSource site/page.htm",
        "Clean page.htm site/page.htm out/page.htm"},
       0,
       1,
       ""},
      {"HTML page in UTF-32 is copied",
       "page.htm",
       0,
       false,
       [](cFakeFileAccess& f) { f.utf32Documents.insert(P("site/page.htm")); },
       "site/page.htm: HTML file in UTF-32, not cleaned; copying...\n" + sizeLine,
       {"IsSameFile site out", "LookAtDestination site/page.htm out/page.htm", "MakeDirectoryPath out", "LookAtSource site/page.htm",
        "Copy site/page.htm out/page.htm"},
       1,
       0,
       ""},
      {"copy fails with its error code",
       "logo.gif",
       0,
       false,
       [](cFakeFileAccess& f) { f.copyErrors[P("site/logo.gif")] = ERROR_ACCESS_DENIED; },
       "site/logo.gif: non-HTML file; copying...\n\tError 5 occurred; please check output\n",
       {"IsSameFile site out", "LookAtDestination site/logo.gif out/logo.gif", "MakeDirectoryPath out", "Copy site/logo.gif out/logo.gif"},
       0,
       1,
       "site/logo.gif: cannot copy to out/logo.gif: "},
      // cleaned and copied files are counted
      {"HTML extension in any case is cleaned", "index.HTM", 0, false, Nothing,
       "site/index.HTM: HTML file; cleaning...\n" + sizeLine, CleanCalls("index.HTM"), 1, 0, ""},
      // the time is set before the destination is replaced: a time that cannot be set fails it
      {"a time that cannot be set fails the file", "page.htm", 0, false,
       [](cFakeFileAccess& f) { f.timeless.insert(P("site/page.htm")); },
       "site/page.htm: HTML file; cleaning...\n\tError occurred; please check output\n",
       CleanCalls("page.htm"), 0, 1, ""},
      // the extension names the kind of document the engine reads
      {"a script file goes through unchanged, in any encoding", "app.js", 0, false,
       [](cFakeFileAccess& f) { f.utf32Documents.insert(P("site/app.js")); },
       "site/app.js: script file, the text of one SCRIPT; copying unchanged...\n" + sizeLine,
       {"IsSameFile site out", "LookAtDestination site/app.js out/app.js", "MakeDirectoryPath out",
        "Clean app.js site/app.js out/app.js as script file"},
       1, 0, ""},
      {"a style sheet goes through unchanged", "SITE.CSS", 0, false, Nothing,
       "site/SITE.CSS: style sheet, the text of one STYLE; copying unchanged...\n" + sizeLine,
       {"IsSameFile site out", "LookAtDestination site/SITE.CSS out/SITE.CSS", "MakeDirectoryPath out",
        "Clean SITE.CSS site/SITE.CSS out/SITE.CSS as style sheet"},
       1, 0, ""},
      {"an XML document is cleaned as XML", "sitemap.xml", 0, false, Nothing,
       "site/sitemap.xml: XML file; cleaning as XML...\n" + sizeLine,
       {"IsSameFile site out", "LookAtDestination site/sitemap.xml out/sitemap.xml", "MakeDirectoryPath out",
        "LookAtSource site/sitemap.xml", "Clean sitemap.xml site/sitemap.xml out/sitemap.xml as XML document"},
       1, 0, ""},
      {"a server template is cleaned as one", "index.php", 0, false, Nothing,
       "site/index.php: HTML file; cleaning...\n" + sizeLine,
       {"IsSameFile site out", "LookAtDestination site/index.php out/index.php", "MakeDirectoryPath out",
        "LookAtSource site/index.php", "Clean index.php site/index.php out/index.php as server template"},
       1, 0, ""},
      {"any other extension is copied",
       "notes.txt",
       0,
       false,
       Nothing,
       "site/notes.txt: non-HTML file; copying...\n" + sizeLine,
       {"IsSameFile site out", "LookAtDestination site/notes.txt out/notes.txt", "MakeDirectoryPath out", "Copy site/notes.txt out/notes.txt"},
       1,
       0,
       ""},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    cFakeFileSystem tree(kPathSeparator);
    tree.AddFile(std::string("site/") + c.file, c.attributes);
    cFakeFileAccess files;
    c.arrange(files);
    WalkResult result = WalkSite(tree, files, c.updateOnly, &c.excludes);
    EXPECT_EQ(result.files, P(c.log));
    std::vector<std::string> calls;
    for (const std::string& call : c.calls) calls.push_back(P(call));
    EXPECT_EQ(result.calls, calls);
    EXPECT_EQ(result.totals.filesSeen, 1);
    EXPECT_EQ(result.totals.filesProcessed, c.processed);
    EXPECT_EQ(result.totals.filesFailed, c.failed);
    if (c.processed == 0) { EXPECT_EQ(result.console, ""); }
    // A failed copy ends its line with the system's text for the error, which differs by target.
    std::string errors = P(c.errors);
    EXPECT_EQ(result.errors.substr(0, errors.size()), errors);
    EXPECT_EQ(result.errors.empty(), errors.empty()) << result.errors;
  }
}

// Where the output tree and the walked one overlap, a destination may be another file of the
// walk: it is refused and counted failed, and a file the walk wrote is never its input.
TEST(CleanWalkerOnFile, RefusesADestinationThatIsAnotherSourceOfTheWalk) {
  const std::string sizeLine = "\tOriginal:        0, cleaned:        0, diff: -     0 ( 0%)\n";
  struct Case {
    const char* name;           // names the case
    TreeOverlap::Kind kind;     // how out lies to site
    const char* below;          // the inner directory's names below the outer one
    bool reached;               // the walk would reach out inside site
    const char* file;           // below site, with '/'
    bool exists;                // a file stands at its destination
    bool updateOnly;            // /U, the destination not older
    std::string log;            // its run-log lines, with '/'
    unsigned failed;            // files counted as failed
    std::vector<std::string> excludes = {};  // --exclude patterns
  } cases[] = {
      // the output directory inside the walked tree
      {"existing file of the tree", TreeOverlap::kOutputInRoot, "out", true, "page.htm", true,
       false, "site/page.htm: destination out/page.htm is a source file -- skipped\n", 1},
      {"refused before up to date", TreeOverlap::kOutputInRoot, "out", true, "page.htm", true,
       true, "site/page.htm: destination out/page.htm is a source file -- skipped\n", 1},
      {"nothing there yet", TreeOverlap::kOutputInRoot, "out", true, "page.htm", false, false,
       "site/page.htm: HTML file; cleaning...\n" + sizeLine, 0},
      {"output the walk never reaches", TreeOverlap::kOutputInRoot, ".out", false, "page.htm",
       true, false, "site/page.htm: HTML file; cleaning...\n" + sizeLine, 0},
      {"output that --exclude leaves out", TreeOverlap::kOutputInRoot, "out", true, "page.htm",
       true, false, "site/page.htm: HTML file; cleaning...\n" + sizeLine, 0, {"out"}},
      // the walked tree inside the output tree (site is out/docs)
      {"mirror inside the walked tree", TreeOverlap::kRootInOutput, "docs", false,
       "docs/page.htm", true, false,
       "site/docs/page.htm: destination out/docs/page.htm is a source file -- skipped\n", 1},
      {"mirror beside the walked tree", TreeOverlap::kRootInOutput, "docs", false, "page.htm",
       true, false, "site/page.htm: HTML file; cleaning...\n" + sizeLine, 0},
      {"a name that only begins alike", TreeOverlap::kRootInOutput, "docs", false,
       "docsx/page.htm", true, false, "site/docsx/page.htm: HTML file; cleaning...\n" + sizeLine,
       0},
      {"mirror that --exclude leaves out", TreeOverlap::kRootInOutput, "docs", false,
       "docs/new/page.htm", true, false,
       "site/docs/new/page.htm: HTML file; cleaning...\n" + sizeLine, 0, {"new/page.htm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cFakeFileSystem tree(kPathSeparator);
    tree.AddFile(std::string("site/") + c.file);
    cFakeFileAccess files;
    files.overlap.kind = c.kind;
    files.overlap.below = P(c.below);
    files.overlap.reached = c.reached;
    const std::string destination = P(std::string("out/") + c.file);
    if (c.exists) files.existing.insert(destination);
    if (c.updateOnly) files.upToDate.insert(P(std::string("site/") + c.file));
    WalkResult result = WalkSite(tree, files, c.updateOnly, &c.excludes);
    EXPECT_EQ(result.files, P(c.log));
    EXPECT_EQ(result.totals.filesFailed, c.failed);
    EXPECT_EQ(result.errors, c.failed ? P(c.log) : "");
  }
}

// site is out/a: the mirror of site/a/b/x.htm is site/b/x.htm, which the walk comes upon later.
TEST(CleanWalkerOnFile, NeverTakesAFileItWroteAsInput) {
  cFakeFileSystem tree(kPathSeparator);
  tree.AddFile("site/a/b/x.htm");
  tree.AddFile("site/b/x.htm");
  cFakeFileAccess files;
  files.overlap.kind = TreeOverlap::kRootInOutput;
  files.overlap.below = "a";
  WalkResult result = WalkSite(tree, files, false);
  EXPECT_EQ(result.files,
            P("site/a/b/x.htm: HTML file; cleaning...\n"
              "\tOriginal:        0, cleaned:        0, diff: -     0 ( 0%)\n"
              "site/b/x.htm: written by this run -- skipped\n"));
  EXPECT_EQ(result.totals.filesProcessed, 1);
  EXPECT_EQ(result.totals.filesFailed, 0u);
}

TEST(CleanWalkerOnFile, CountsBothSizesAndWritesTheSizeLines) {
  cFakeFileSystem tree(kPathSeparator);
  tree.AddFile("site/index.htm");
  tree.AddFile("site/logo.gif");
  cFakeFileAccess files;
  files.sizes = {{P("site/index.htm"), 1000},
                 {P("out/index.htm"), 900},
                 {P("site/logo.gif"), 120},
                 {P("out/logo.gif"), 120}};
  WalkResult result = WalkSite(tree, files, false);
  EXPECT_EQ(result.files, P("site/index.htm: HTML file; cleaning...\n"
                            "\tOriginal:     1000, cleaned:      900, diff: -   100 (10%)\n"
                            "site/logo.gif: non-HTML file; copying...\n"
                            "\tOriginal:      120, cleaned:      120, diff: -     0 ( 0%)\n"));
  EXPECT_EQ(result.console, P("    1000 ->      900 -     100 (10%)  site/index.htm\n"
                              "     120 ->      120 -       0 ( 0%)  site/logo.gif\n"));
  EXPECT_EQ(result.totals.filesSeen, 2);
  EXPECT_EQ(result.totals.filesProcessed, 2);
  EXPECT_EQ(result.totals.originalBytes, 1120u);
  EXPECT_EQ(result.totals.resultBytes, 1020u);
}

// Files past 4 GiB, and totals past 4 GiB, are counted whole, never cut to their low 32 bits.
TEST(CleanWalkerOnFile, SizesAndTotalsPastFourGigabytesAreWhole) {
  cFakeFileSystem tree(kPathSeparator);
  tree.AddFile("site/disk.img");
  tree.AddFile("site/more.img");
  cFakeFileAccess files;
  files.sizes = {{P("site/disk.img"), 4600000000ull},
                 {P("out/disk.img"), 4600000000ull},
                 {P("site/more.img"), 3000000000ull},
                 {P("out/more.img"), 3000000000ull}};
  WalkResult result = WalkSite(tree, files, false);
  EXPECT_EQ(result.console, P("4600000000 -> 4600000000 -       0 ( 0%)  site/disk.img\n"
                              "3000000000 -> 3000000000 -       0 ( 0%)  site/more.img\n"));
  EXPECT_EQ(result.totals.originalBytes, 7600000000ull);
  EXPECT_EQ(result.totals.resultBytes, 7600000000ull);
}

TEST(CleanWalkerOnFile, MirrorsASubdirectoryBelowTheOutputDirectory) {
  cFakeFileSystem tree(kPathSeparator);
  tree.AddFile("site/docs/guide/install.html");
  cFakeFileAccess files;
  WalkResult result = WalkSite(tree, files, false);
  EXPECT_EQ(result.files, P("site/docs/guide/install.html: HTML file; cleaning...\n"
                            "\tOriginal:        0, cleaned:        0, diff: -     0 ( 0%)\n"));
  EXPECT_NE(
      std::find(result.calls.begin(), result.calls.end(), P("MakeDirectoryPath out/docs/guide")),
      result.calls.end());
  EXPECT_NE(std::find(result.calls.begin(), result.calls.end(),
                      P("Clean install.html site/docs/guide/install.html "
                        "out/docs/guide/install.html")),
            result.calls.end());
}

// Each file asks for its destination directory (the file access makes each once); a file whose
// directory could not be made fails, and the next file of it asks again.
TEST(CleanWalkerOnFile, AsksForTheDirectoryOfEveryFileAndFailsTheFilesOfOneNotMade) {
  cFakeFileSystem tree(kPathSeparator);
  for (const char* file : {"site/a.htm", "site/b.gif", "site/docs/c.htm", "site/docs/d.htm"})
    tree.AddFile(file);
  cFakeFileAccess files;
  files.unmakeableDirectories.insert(P("out/docs"));
  WalkResult result = WalkSite(tree, files, false);
  auto made = [&](const std::string& path) {
    return std::count(result.calls.begin(), result.calls.end(), P("MakeDirectoryPath " + path));
  };
  EXPECT_EQ(made("out"), 2);
  EXPECT_EQ(made("out/docs"), 2);
  EXPECT_EQ(result.totals.filesProcessed, 2);
  EXPECT_EQ(result.totals.filesFailed, 2u);
}

TEST(CleanWalkerOnFile, FailedCopyIsReportedToTheDiagnosticsLog) {
  ScopedTempDir dir;
  OpenDiagnosticsLogIn(dir.Path().c_str(), "Quillet", "Test banner");
  cFakeFileSystem tree(kPathSeparator);
  tree.AddFile("site/logo.gif");
  cFakeFileAccess files;
  files.copyErrors[P("site/logo.gif")] = ERROR_ACCESS_DENIED;
  WalkSite(tree, files, false);
  CloseDiagnosticsLog();
  std::string log = ReadBytes(dir.File("Quillet.log"));
  EXPECT_NE(log.find("[Error]\tCopyFile(" + P("site/logo.gif") + ", " + P("out/logo.gif") +
                     ") => WinError [5] "),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("@ MA003241017(291)"), std::string::npos) << log;
}

// Which subdirectories the walker enters: each holds one file, and only the files of entered
// directories reach the run log; a link to a directory gets a line of its own, as a skip.
TEST(CleanWalkerOnDirectory, SkipsDottedHiddenLinkedAndOutputDirectories) {
  cFakeFileSystem tree(kPathSeparator);
  tree.AddDirectory("site/.git");
  tree.AddFile("site/.git/config.txt");
  tree.AddDirectory("site/private", FILE_ATTRIBUTE_HIDDEN);
  tree.AddFile("site/private/a.txt");
  tree.AddDirectory("site/link", FILE_ATTRIBUTE_REPARSE_POINT);
  tree.AddFile("site/link/b.txt");
  tree.AddDirectory("site/mirror");
  tree.AddFile("site/mirror/c.txt");
  tree.AddDirectory("site/docs");
  tree.AddFile("site/docs/d.txt");
  cFakeFileAccess files;
  files.sameFiles.insert({P("site/mirror"), "out"});
  WalkResult result = WalkSite(tree, files, false);
  EXPECT_EQ(result.files, P("site/link: link to a directory -- skipped\n"
                            "site/docs/d.txt: non-HTML file; copying...\n"
                            "\tOriginal:        0, cleaned:        0, diff: -     0 ( 0%)\n"));
  EXPECT_EQ(result.totals.filesFailed, 0u);
}

// A directory that cannot be listed is one failed entry, named with the system's reason in the
// run log and on the error stream, in walk order; the files around it are done.
TEST(CleanWalkerOnDirectory, UnreachableDirectoryFailsAloneInWalkOrder) {
  cFakeFileSystem tree(kPathSeparator);
  tree.AddFile("site/a.txt");
  tree.AddFile("site/locked/b.txt");
  tree.AddFile("site/z/c.txt");
  tree.unreachable = {{"site/locked", ERROR_ACCESS_DENIED}};
  cFakeFileAccess files;
  WalkResult result = WalkSite(tree, files, false);
  char reason[256];
  GetSystemErrorText(ERROR_ACCESS_DENIED, reason, sizeof reason);
  std::string line = P("site/locked") + ": cannot be read: " + reason + "\n";
  std::string sizes = "\tOriginal:        0, cleaned:        0, diff: -     0 ( 0%)\n";
  EXPECT_EQ(result.files, P("site/a.txt: non-HTML file; copying...\n") + sizes + line +
                              P("site/z/c.txt: non-HTML file; copying...\n") + sizes);
  EXPECT_EQ(result.errors, line);
  EXPECT_EQ(result.totals.filesProcessed, 2);
  EXPECT_EQ(result.totals.filesFailed, 1u);
}

}  // namespace
