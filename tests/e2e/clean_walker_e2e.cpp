// The per-file decisions as a user meets them: the exclusions and their order, cleaning by
// extension in any case, byte-exact copies, /U, and destinations that are in the way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <map>
#include <string>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;
using Files = std::vector<std::string>;

const char kPage[] = "<HTML><BODY><P>Hello</P></BODY></HTML>\n";
const std::string kBinary("\x89PNG\r\n\x1a\n\0\0\r\r\n\xff", 14);

using CleanWalker = WalkCase;

TEST_F(CleanWalker, ExclusionsHaveTheirMessagesAndComeFirst) {
  WriteFile(dir / "site/.htaccess", "deny\n");
  WriteFile(dir / "site/notes.BAK", "old\n");
  WriteFile(dir / "site/build.Tmp", "tmp\n");
  WriteFile(dir / "site/run.bat", "@echo off\n");
  std::vector<std::string> lines = {"site/.htaccess: excluded (dotted name)\n",
                                    "site/notes.BAK: excluded (extension)\n",
                                    "site/build.Tmp: excluded (extension)\n",
                                    "site/run.bat: excluded (extension)\n"};
  // Linux has no hidden attribute. Wine keeps the DOS attributes in this extended attribute,
  // and shows every dotted name as hidden, so there .htaccess is hidden and dotted at once.
  if (CurrentTarget() == Target::kWin32) {
    WriteFile(dir / "site/secret.htm", kPage);
    ASSERT_EQ(setxattr((dir / "site/secret.htm").c_str(), "user.DOSATTRIB", "0x2", 3, 0), 0);
    lines.push_back("site/secret.htm: excluded (hidden)\n");
  }
  Seal({"site"});
  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  std::string log = RunLogOf(dir);
  for (const std::string& line : lines)
    EXPECT_NE(log.find(Native(line)), std::string::npos) << line << log;
  const std::string seen = std::to_string(lines.size());
  EXPECT_NE(log.find("\nFinished directory walk: 1 directories, " + seen + " files seen\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\n" + seen +
                     " file(s) seen overall\nNo files processed for some unknown reason"),
            std::string::npos)
      << log;
  EXPECT_NE(run.out.find("No files processed for some unknown reason"), std::string::npos);
  // The output directory is made before the walk, and nothing is written into it.
  EXPECT_EQ(ListFiles(dir / "out"), Files{});
}

TEST_F(CleanWalker, HtmlExtensionsInAnyCaseAreCleanedOthersCopiedByteForByte) {
  const Files cleaned = {"a.HTM",  "b.Html", "c.shtm", "d.SHTML", "e.jhtml", "f.cfm",
                         "g.CFML", "h.css",  "i.Xml",  "j.asp",   "k.JS",    "l.php"};
  const Files copied = {"image.png", "page.orig", "script.jsx", "notes.txt"};
  for (const std::string& name : cleaned) WriteFile(dir / ("site/" + name), kPage);
  for (const std::string& name : copied) WriteFile(dir / ("site/" + name), kBinary + name);
  Seal({"site"});
  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  std::string log = RunLogOf(dir);
  // Scripts, style sheets and XML documents go through the engine as what they are.
  const std::map<std::string, std::string> kindLines = {
      {"h.css", "style sheet, the text of one STYLE; copying unchanged..."},
      {"i.Xml", "XML file; cleaning as XML..."},
      {"k.JS", "script file, the text of one SCRIPT; copying unchanged..."}};
  for (const std::string& name : cleaned) {
    auto kind = kindLines.find(name);
    std::string line = kind == kindLines.end() ? "HTML file; cleaning..." : kind->second;
    EXPECT_NE(log.find(Native("site/" + name) + ": " + line + "\n\tOriginal: "), std::string::npos)
        << name << log;
    EXPECT_TRUE(PathExists(dir / ("out/" + name))) << name;
  }
  for (const std::string& name : copied) {
    EXPECT_NE(log.find(Native("site/" + name) + ": non-HTML file; copying...\n\tOriginal: "),
              std::string::npos)
        << name << log;
    EXPECT_EQ(ReadFile(dir / ("out/" + name)), kBinary + name) << name;
  }
  EXPECT_NE(log.find("\n16 file(s) cleaned:\n"), std::string::npos) << log;
}

TEST_F(CleanWalker, UpdateOnlySkipsUpToDateFilesUntilTheSourceChanges) {
  WriteFile(dir / "site/index.htm", kPage);
  WriteFile(dir / "site/notes.txt", "notes\n");
  WriteFile(dir / "site/other.txt", "other\n");
  const long past = static_cast<long>(time(nullptr)) - 3600;
  for (const char* name : {"site/index.htm", "site/notes.txt", "site/other.txt"})
    SetWriteTime(dir / name, past);
  Seal({"site"});

  ToolRun first = Run({"/U", "/O:out", "site"});
  EXPECT_NE(RunLogOf(dir).find("\n3 file(s) cleaned:\n"), std::string::npos) << RunLogOf(dir);
  EXPECT_EQ(WriteTime(dir / "out/index.htm"), past);  // the cleaned file takes the source's time
  EXPECT_EQ(WriteTime(dir / "out/notes.txt"), past);

  ToolRun second = Run({"/U", "/O:out", "site"});
  std::string log = RunLogOf(dir);
  for (const char* name : {"site/index.htm", "site/notes.txt", "site/other.txt"})
    EXPECT_NE(log.find(Native(name) + ": up to date\n"), std::string::npos) << name << log;
  EXPECT_NE(second.out.find("No new or changed files\n"), std::string::npos) << second.out;

  SetWriteTime(dir / "site/index.htm", past + 60);
  ASSERT_EQ(remove((dir / "out/other.txt").c_str()), 0);
  ToolRun third = Run({"/U", "/O:out", "site"});
  log = RunLogOf(dir);
  EXPECT_NE(log.find(Native("site/index.htm") + ": HTML file; cleaning...\n"), std::string::npos)
      << log;
  EXPECT_NE(log.find(Native("site/notes.txt") + ": up to date\n"), std::string::npos) << log;
  EXPECT_NE(log.find(Native("site/other.txt") + ": non-HTML file; copying...\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\n2 file(s) cleaned:\n"), std::string::npos) << log;
}

TEST_F(CleanWalker, ReadOnlyDestinationIsReplaced) {
  WriteFile(dir / "site/index.htm", kPage);
  WriteFile(dir / "site/notes.txt", "new notes\n");
  Seal({"site"});
  WriteFile(dir / "out/index.htm", "stale page\n");
  WriteFile(dir / "out/notes.txt", "stale\n");
  chmod((dir / "out/index.htm").c_str(), 0444);
  chmod((dir / "out/notes.txt").c_str(), 0444);
  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(ReadFile(dir / "out/notes.txt"), "new notes\n");
  EXPECT_NE(ReadFile(dir / "out/index.htm"), "stale page\n");
  EXPECT_NE(RunLogOf(dir).find("\n2 file(s) cleaned:\n"), std::string::npos) << RunLogOf(dir);
}

TEST_F(CleanWalker, DirectoryWhereTheDestinationFileShouldBeIsLeftAlone) {
  WriteFile(dir / "site/index.htm", kPage);
  WriteFile(dir / "site/notes.txt", "notes\n");
  WriteFile(dir / "site/other.txt", "other\n");
  Seal({"site"});
  WriteFile(dir / "out/index.htm/inside.txt", "keep\n");
  WriteFile(dir / "out/notes.txt/inside.txt", "keep\n");
  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  std::string log = RunLogOf(dir);
  for (const char* name : {"index.htm", "notes.txt"})
    EXPECT_NE(log.find(Native("site/") + name + ": Cannot replace destination file " +
                       Full(dir, std::string("out/") + name) + "\n"),
              std::string::npos)
        << name << log;
  EXPECT_EQ(ReadFile(dir / "out/index.htm/inside.txt"), "keep\n");
  EXPECT_EQ(ReadFile(dir / "out/notes.txt/inside.txt"), "keep\n");
  EXPECT_EQ(ReadFile(dir / "out/other.txt"), "other\n");
  EXPECT_NE(log.find("\n1 file(s) cleaned:\n"), std::string::npos) << log;
}

TEST_F(CleanWalker, FileWhereADestinationDirectoryShouldBeIsReported) {
  WriteFile(dir / "site/index.htm", kPage);
  WriteFile(dir / "site/docs/guide.htm", kPage);
  WriteFile(dir / "site/docs/notes.txt", "notes\n");
  Seal({"site"});
  WriteFile(dir / "out/docs", "a file in the way\n");
  ToolRun run = Run({"/S", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  std::string log = RunLogOf(dir);
  const std::string destination = Full(dir, "out/docs");
  for (const char* name : {"site/docs/guide.htm", "site/docs/notes.txt"})
    EXPECT_NE(log.find(Native(name) + ": cannot create destination directory " + destination +
                       "\n"),
              std::string::npos)
        << name << log;
  EXPECT_EQ(ReadFile(dir / "out/docs"), "a file in the way\n");
  EXPECT_NE(log.find("\n1 file(s) cleaned:\n"), std::string::npos) << log;
  std::string diagnostics = FoldLineEnds(ReadFile(DiagnosticsLogPath()));
  EXPECT_NE(diagnostics.find("[Error]\t" + destination + ": not a directory @ M9906171516(696)\n"),
            std::string::npos)
      << diagnostics;
}

// A source that vanishes between the enumeration and the copy: a link whose target is gone.
TEST_F(CleanWalker, SourcesThatCannotBeReadAreReportedAndNotCounted) {
  if (CurrentTarget() == Target::kWin32)
    GTEST_SKIP() << "Wine does not list a link whose target is gone";
  WriteFile(dir / "site/index.htm", kPage);
  ASSERT_EQ(symlink("gone.txt", (dir / "site/lost.txt").c_str()), 0);
  ASSERT_EQ(symlink("gone.htm", (dir / "site/lost.htm").c_str()), 0);
  Seal({"site"});
  ToolRun run = Run({"/O:out", "site"});
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find(Native("site/lost.txt") +
                     ": non-HTML file; copying...\n\tError 2 occurred; please check output\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(Native("site/lost.htm") +
                     ": HTML file; cleaning...\n\tError occurred; please check output\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\n3 file(s) seen overall\n1 file(s) cleaned:\n"), std::string::npos) << log;
  EXPECT_NE(log.find(")\n2 file(s) could not be processed; see .qlet.log\n"), std::string::npos)
      << log;
  // Each failing file is named on standard error with the reason: the engine's open error for
  // the clean, the system's text for the copy.
  EXPECT_NE(run.err.find("site/lost.htm: " + std::string(strerror(ENOENT)) + "\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("site/lost.txt: cannot copy to " + Full(dir, "out/lost.txt") + ": "),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Count(run.err, "\n"), 2) << run.err;
  std::string diagnostics = FoldLineEnds(ReadFile(DiagnosticsLogPath()));
  EXPECT_NE(diagnostics.find("[Error]\tCopyFile(" + Native("site/lost.txt") + ", " +
                             Full(dir, "out/lost.txt") + ") => WinError [2] "),
            std::string::npos)
      << diagnostics;
  EXPECT_NE(diagnostics.find(" @ MA003241017(291)\n"), std::string::npos) << diagnostics;
  EXPECT_FALSE(PathExists(dir / "out/lost.txt"));
}

// A copy that cannot be finished (here a file-size limit stands in for a full disk) is reported,
// and the destination of an earlier run is kept whole rather than cut short.
TEST_F(CleanWalker, FailedCopyKeepsTheEarlierDestination) {
  const std::string big(64 * 1024, 'b');
  WriteFile(dir / "site/big.bin", big);
  Seal({"site"});
  WriteFile(dir / "out/big.bin", "earlier copy\n");
  ToolRun run = WithFileSizeLimit([&] { return Run({"/O:out", "site"}); });
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find(Native("site/big.bin") + ": non-HTML file; copying...\n\tError 112 occurred"),
            std::string::npos)
      << log;
  EXPECT_TRUE(ReadFile(dir / "out/big.bin") == "earlier copy\n") << "the earlier copy was lost";
  EXPECT_EQ(ListFiles(dir / "out"), (Files{"big.bin"}));  // no half-made copy left beside it
}

// A document whose cleaned copy cannot be finished (a file-size limit stands in for a full disk)
// is reported, not counted, and leaves no cut-short destination that a later /U run would take
// for an up-to-date one: the destination of an earlier run stays as it was, or none is made.
TEST_F(CleanWalker, FailedCleanLeavesNoCutShortDestination) {
  WriteFile(dir / "site/big.htm", BigPage(64 * 1024));
  Seal({"site"});
  for (bool earlier : {false, true}) {
    if (earlier) WriteFile(dir / "out/big.htm", "earlier clean\n");
    ToolRun run = WithFileSizeLimit([&] { return Run({"/O:out", "site"}); });
    EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
    std::string log = RunLogOf(dir);
    EXPECT_NE(log.find(Native("site/big.htm") +
                       ": HTML file; cleaning...\n\tError occurred; please check output\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("No files processed for some unknown reason"), std::string::npos) << log;
    if (earlier)
      EXPECT_EQ(ReadFile(dir / "out/big.htm"), "earlier clean\n") << "the earlier clean was lost";
    else
      EXPECT_FALSE(PathExists(dir / "out/big.htm")) << "a cut-short copy was left";
    EXPECT_EQ(ListFiles(dir / "out"), earlier ? Files{"big.htm"} : Files{});
  }
}

// A named pipe with an HTML extension has nobody writing to it: the run must not wait for one.
TEST_F(CleanWalker, NamedPipeIsNotWaitedFor) {
  WriteFile(dir / "site/index.htm", kPage);
  ASSERT_EQ(mkfifo((dir / "site/pipe.htm").c_str(), 0644), 0);
  Seal({"site"});
  ToolRun run = Run({"/O:out", "site"});
  // The pipe is no ordinary file: both targets refuse it (Wine opens it, but has no status for
  // it), a failed file.
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find(Native("site/index.htm") + ": HTML file; cleaning...\n"), std::string::npos)
      << log;
  EXPECT_NE(log.find(Native("site/pipe.htm") +
                     ": HTML file; cleaning...\n\tError occurred; please check output\n"),
            std::string::npos)
      << log;
  EXPECT_NE(run.err.find(Native("site/pipe.htm") + ": " + std::string(strerror(EACCES)) + "\n"),
            std::string::npos)
      << run.err;
}

}  // namespace
