// Filter mode as a pipeline or an editor meets it: "-" cleans standard input to standard output
// with the switches before it, and leaves nothing else behind (no banner, no run log, no output
// tree). Each document comes out as the walk cleans the same file; standard error holds the
// engine's report lines named "-"; reading or writing failures give exit code 3; a gigabyte goes
// through in the memory a page takes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "e2e/e2e_harness.h"
#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;

// text as UTF-16 with its byte-order mark, each character below U+0080 one unit.
std::string Utf16(const std::string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : text) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

// text as UTF-32 with its byte-order mark, each character below U+0080 one unit.
std::string Utf32(const std::string& text, bool bigEndian) {
  std::string bytes = bigEndian ? std::string("\0\0\xFE\xFF", 4) : std::string("\xFF\xFE\0\0", 4);
  for (char c : text)
    bytes += bigEndian ? std::string{'\0', '\0', '\0', c} : std::string{c, '\0', '\0', '\0'};
  return bytes;
}

class FilterMode : public ::testing::Test {
 protected:
  // What the walk writes for a file of the given name and bytes under switches: the reference
  // for the filter.
  std::string WalkOutput(const std::vector<std::string>& switches, const std::string& name,
                         const std::string& bytes) {
    ScopedTempDir walkDir;
    WriteFile(walkDir / ("site/" + name), bytes);
    std::vector<std::string> args = switches;
    args.insert(args.end(), {"/O:out", "site"});
    ToolRun run = RunTool(args, walkDir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    return ReadFile(walkDir / ("out/" + name));
  }

  // The filter leaves nothing in its directory.
  void ExpectNothingLeft() {
    EXPECT_EQ(ListFiles(dir.Path()), std::vector<std::string>{});
    EXPECT_FALSE(PathExists(dir / ".output"));
  }

  ScopedTempDir dir;
};

TEST_F(FilterMode, CleansEachDocumentAsTheWalkCleansItsFile) {
  const std::string kNoTarget = "-: WARNING: <A HREF=http://example.org/> does not have a TARGET\n";
  const std::string kUtf32Copied = "-: document in UTF-32, not cleaned; copied unchanged\n";
  const std::string page =
      "<HTML><BODY>\r\n<P>One   two <!-- note -->\r\n<A HREF=\"http://example.org/\">x</A>"
      "<IMG SRC=\"a.png\"></P>\r\n</BODY></HTML>\r\n";
  struct Case {
    const char* name;
    std::vector<std::string> switches;  // before "-"
    std::string file;                   // the walk's file of the same document
    std::string input;
    std::string err;                    // standard error of the filter
    std::string output;                 // when not empty: the exact bytes expected
  } cases[] = {
      {"a page with no switch is copied almost unchanged", {}, "a.html", page, "", page},
      {"a page under /Z, every fix reported with - as its name", {"/Z", "/FZ"}, "a.html", page,
       "-: FIX: Added TARGET=\"_blank\" for <A HREF=http://example.org/>\n"
       "-: FIX: Added ALT=\"\" for <IMG SRC=a.png>\n",
       ""},
      {"LF line ends come out as CR LF", {"/ZB"}, "a.html", "<p>a\n<p>b\n", "", ""},
      {"a UTF-16 page, low byte first", {"/Z"}, "a.html", Utf16(page, false), kNoTarget, ""},
      {"a UTF-16 page, high byte first", {"/Z"}, "a.html", Utf16(page, true), kNoTarget, ""},
      {"a UTF-32 page, low byte first, comes through unchanged", {"/Z"}, "a.html",
       Utf32(page, false), kUtf32Copied, Utf32(page, false)},
      {"a UTF-32 page, high byte first, comes through unchanged", {"/Z"}, "a.html",
       Utf32(page, true), kUtf32Copied, Utf32(page, true)},
      {"an empty input", {"/Z"}, "a.html", "", "", ""},
      {"a Ctrl-Z byte is a byte like any other", {"/ZB"}, "a.html", "a\x1a  b\r\n", "", ""},
      {"--type=xml keeps an XML document well-formed", {"--type=xml", "/ZZ"}, "a.xml",
       "<?xml version=\"1.0\"?>\r\n<urlset xmlns=\"http://x/\">\r\n  <url><loc>a</loc></url>\r\n"
       "</urlset>\r\n",
       "", ""},
      {"--type=js passes a script through unchanged", {"/ZZ", "--type=js"}, "a.js",
       "if (a < b) f();  // note\r\nvar s = '<!-- x -->';\r\n", "",
       "if (a < b) f();  // note\r\nvar s = '<!-- x -->';\r\n"},
      {"--type=css passes a style sheet through unchanged", {"--type=css", "/ZZ"}, "a.css",
       "p { content: \"a  b\"; }\r\n", "", "p { content: \"a  b\"; }\r\n"},
      {"--type=php keeps server code", {"--type=php", "/Z"}, "a.php",
       "<p>a  <?php echo 1 < 2; ?></p>\r\n", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.switches;
    args.push_back("-");
    ToolRun run = RunToolWithInput(args, dir.Path(), c.input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, c.err);
    // The walk runs without --type, which names the kind its extension gives it.
    std::vector<std::string> walkSwitches;
    for (const std::string& s : c.switches)
      if (s.compare(0, 7, "--type=") != 0) walkSwitches.push_back(s);
    EXPECT_EQ(run.out, WalkOutput(walkSwitches, c.file, c.input));
    if (!c.output.empty()) { EXPECT_EQ(run.out, c.output); }
    ExpectNothingLeft();
  }
}

TEST_F(FilterMode, ArgumentsThatEndOrWarn) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {"an input path beside -", {"/Z", "-", "site"}, 1, "",
       "Error: site: - cleans standard input alone; no input path may be given with it -- "
       "aborting\n"},
      {"an input path before -", {"site", "-"}, 1, "",
       "Error: site: - cleans standard input alone; no input path may be given with it -- "
       "aborting\n"},
      {"a switch after - changes nothing", {"-", "/ZB"}, 0, "a  b\r\n",
       "Warning: /ZB has no effect: it follows -\n"},
      {"a type that is none", {"--type=exe", "-"}, 1, "",
       "Error: --type=exe is not a type (html, xml, css, js, or a server template's extension "
       "such as php) -- aborting\n"},
      {"a walk's setting means nothing for -", {"--dry-run", "--exclude=*", "/ZB", "-"}, 0,
       "a b",
       "Warning: --dry-run has no effect on standard input (-)\n"
       "Warning: --exclude=* has no effect on standard input (-)\n"},
      {"--quiet changes nothing", {"--quiet", "-"}, 0, "a  b\r\n", ""},
      {"a walk's switch letters mean nothing for -, each said once",
       {"/O:out", "/SZB", "/U", "/J:2", "/S", "-"}, 0, "a b",
       "Warning: O in /O:out has no effect on standard input (-)\n"
       "Warning: S in /SZB has no effect on standard input (-)\n"
       "Warning: U in /U has no effect on standard input (-)\n"
       "Warning: J in /J:2 has no effect on standard input (-)\n"},
      {"no report page and no progress for -, before or after it",
       {"--report=page.html", "--progress", "-", "--report=other.html"}, 0, "a  b\r\n",
       "Warning: --report=page.html has no effect on standard input (-)\n"
       "Warning: --progress has no effect on standard input (-)\n"
       "Warning: --report=other.html has no effect on standard input (-)\n"},
      {"/R ends the run before anything is read", {"/R", "-"}, 1, "",
       "Warning: Restore option no longer supported (use output directory)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolRun run = RunToolWithInput(c.args, dir.Path(), "a  b\n");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    ExpectNothingLeft();
  }

  // --type in a walk: said, and the walk goes on as without it.
  WriteFile(dir / "site/a.xml", "<a x=\"1\"></a>");
  ToolRun run = RunTool({"--type=html", "/Z", "/O:out", "site"}, dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.err,
            "Warning: --type=html has no effect on a walk: it names the type of standard input "
            "(-)\n");
  EXPECT_EQ(ReadFile(dir / "out/a.xml"), "<a x=\"1\"></a>");
}

// Exit code 3 with the reason named "-" when standard input cannot be read or standard output
// cannot be written.
TEST_F(FilterMode, ReadingOrWritingThatFailsEndsWithThree) {
  WriteFile(dir / "page.html", "<p>a</p>\n");
  ToolRun full = RunToolRedirected({"/Z", "-"}, dir.Path(), dir / "page.html", "/dev/full");
  EXPECT_EQ(full.exitCode, 3);
  EXPECT_EQ(full.err.compare(0, 3, "-: "), 0) << full.err;
  EXPECT_EQ(std::count(full.err.begin(), full.err.end(), '\n'), 1) << full.err;

  MakeDirs(dir / "folder");
  ToolRun folder = RunToolRedirected({"/Z", "-"}, dir.Path(), dir / "folder", dir / "out.html");
  EXPECT_EQ(folder.exitCode, 3);
  EXPECT_EQ(folder.err.compare(0, 3, "-: "), 0) << folder.err;
  EXPECT_EQ(ReadFile(dir / "out.html"), "");

  // A reader that has gone: the write fails as any other does.
  std::string chunk(1 << 16, 'x');
  int given = 0;
  StreamedRun closed = RunToolOnStream(
      {"-"}, dir.Path(),
      [&](char* buffer, size_t size) {
        if (given++ == 64) return size_t{0};
        memcpy(buffer, chunk.data(), std::min(size, chunk.size()));
        return std::min(size, chunk.size());
      },
      nullptr);
  EXPECT_EQ(closed.exitCode, 3) << closed.err;
  EXPECT_EQ(closed.err.compare(0, 3, "-: "), 0) << closed.err;
}

// A gigabyte of pages goes through, made and read as it streams, in the memory that a few
// kilobytes take; its output is exactly as long as the pages' outputs added up.
TEST_F(FilterMode, GigabyteStreamsInConstantMemory) {
  const std::string piece =
      "<P CLASS=\"x\">A line   of <B>text</B> <!-- c --> with <SPAN>spans</SPAN></P>\r\n";
  auto run = [&](unsigned long long pieces) {
    unsigned long long made = 0;
    size_t offset = 0;
    return RunToolOnStream(
        {"/Z", "-"}, dir.Path(),
        [&](char* buffer, size_t size) {
          size_t filled = 0;
          while (filled < size && made < pieces) {
            size_t count = std::min(size - filled, piece.size() - offset);
            memcpy(buffer + filled, piece.data() + offset, count);
            filled += count;
            offset += count;
            if (offset == piece.size()) {
              offset = 0;
              ++made;
            }
          }
          return filled;
        },
        [](const char*, size_t) {}, 600);
  };
  StreamedRun one = run(1000), two = run(2000);
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(two.exitCode, 0) << two.err;
  unsigned long long perThousand = two.outBytes - one.outBytes;
  unsigned long long pieces = (1ULL << 30) / piece.size() / 1000 * 1000;
  StreamedRun big = run(pieces);
  EXPECT_EQ(big.exitCode, 0) << big.err;
  EXPECT_EQ(big.err, "");
  EXPECT_EQ(big.outBytes, one.outBytes + (pieces / 1000 - 1) * perThousand);
  EXPECT_LT(big.peakKiB, one.peakKiB + 16 * 1024)
      << "peak memory " << big.peakKiB << " KiB against " << one.peakKiB << " KiB for 76 KB";
  ExpectNothingLeft();
}

}  // namespace
