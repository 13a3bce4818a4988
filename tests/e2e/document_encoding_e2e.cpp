// Pages saved in UTF-16 are cleaned as their UTF-8 text would be and written back in their own
// form; UTF-32 pages are copied unchanged; broken UTF-16 loses nothing but what is broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_harness.h"
#include "e2e/walk_e2e_support.h"

namespace {

using walk_e2e::Native;
using walk_e2e::RunLogOf;
using walk_e2e::WalkCase;

using DocumentEncoding = WalkCase;

// 16-bit units in the given byte order.
std::string Units(const std::vector<unsigned>& units, bool bigEndian) {
  std::string bytes;
  for (unsigned unit : units) {
    char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    // Building from braces keeps zero bytes: 0x00FC becomes FC 00 in little-endian order and 00 FC
    // in big-endian order.
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// The UTF-16 units of valid UTF-8 text.
std::vector<unsigned> Utf16Units(const std::string& text) {
  std::vector<unsigned> units;
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0x3C means 1, 0xC3 means 2, 0xE2 means 3 and 0xF0 means 4.
    // Nothing is validated, so the text has to be well-formed.
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask strips the length bits, leaving 0x1F for two bytes, 0x0F for three and 0x07 for
    // four; each further byte adds six bits. C3 BC gives 0x03, then 0x03 << 6 | 0x3C = 0xFC.
    unsigned code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    // Code points past 0xFFFF need a surrogate pair. 0x1F600 less 0x10000 is 0xF600; its upper
    // bits 0x3D give 0xD83D and its low ten bits 0x200 give 0xDE00.
    if (code >= 0x10000) {
      units.push_back(0xD800 + ((code - 0x10000) >> 10));
      units.push_back(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      units.push_back(code);
    }
    i += length;
  }
  return units;
}

// text (valid UTF-8) as a UTF-16 file with its mark.
std::string Utf16File(const std::string& text, bool bigEndian) {
  return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + Units(Utf16Units(text), bigEndian);
}

// Characters of one to four UTF-8 bytes take Utf16Units through both its branches. The literal is
// broken after \x9F because the e that follows would be read as another hex digit of the escape.
const char kPage[] =
    "<HTML>\r\n<BODY>\r\n<!-- note -->\r\n<P CLASS=\"x\" STYLE=\"color: red\">Gr\xC3\xBC\xC3\x9F"
    "e   aus  K\xC3\xB6ln \xE2\x82\xAC 5 \xF0\x9F\x98\x80</P>\r\n"
    "<A HREF=\"http://example.org/\xC3\xA4\">\xC3\xA4</A> <IMG SRC=\"b\xC3\xA4r.gif\">\r\n"
    "<SCRIPT>if (a < b) x();</SCRIPT><PRE>\r\n  kept\r\n</PRE>\r\n</BODY>\r\n</HTML>\r\n";

TEST_F(DocumentEncoding, Utf16PagesGiveTheTextOfTheirUtf8Page) {
  const std::vector<std::vector<std::string>> switchSets = {{"/Z"}, {"/ZZ+", "/FZ"}, {}};
  for (const std::vector<std::string>& switches : switchSets) {
    std::string label = switches.empty() ? "no switches" : switches[0];
    ScopedTempDir run;
    WriteFile(run / "site/utf8.htm", kPage);
    WriteFile(run / "site/le.htm", Utf16File(kPage, false));
    WriteFile(run / "site/be.htm", Utf16File(kPage, true));
    std::vector<std::string> args = switches;
    args.push_back("/O:out");
    args.push_back("site");
    ToolRun result = RunTool(args, run.Path());
    ASSERT_EQ(result.exitCode, 0) << label << result.out << result.err;
    std::string cleaned = ReadFile(run / "out/utf8.htm");
    // If the tool merely copied the pages, the comparisons below would still hold, so with
    // switches given the UTF-8 page must have changed.
    if (!switches.empty()) {
      EXPECT_NE(cleaned, kPage) << label;
    }
    EXPECT_EQ(ReadFile(run / "out/le.htm"), Utf16File(cleaned, false)) << label;
    EXPECT_EQ(ReadFile(run / "out/be.htm"), Utf16File(cleaned, true)) << label;

    // Each page's report lines are the same UTF-8 text; the size lines give the files' sizes.
    std::string log = RunLogOf(run);
    // Cuts out the lines between a page's heading and its size line; both are left out because the
    // name and the byte counts differ between the encodings.
    auto block = [&](const std::string& name) {
      size_t start = log.find(Native("site/" + name) + ": HTML file; cleaning...\n");
      EXPECT_NE(start, std::string::npos) << label << ": " << name << "\n" << log;
      size_t body = log.find('\n', start) + 1;
      return log.substr(body, log.find("\tOriginal:", body) - body);
    };
    EXPECT_EQ(block("le.htm"), block("utf8.htm")) << label;
    EXPECT_EQ(block("be.htm"), block("utf8.htm")) << label;
    // The sizes are bytes on disk, mark included. Both byte orders give the same counts, so a
    // match may come from either UTF-16 page.
    char sizes[80];
    snprintf(sizes, sizeof sizes, "\tOriginal: %8zu, cleaned: %8zu", Utf16File(kPage, false).size(),
             Utf16File(cleaned, false).size());
    EXPECT_NE(log.find(sizes), std::string::npos) << label << ": " << sizes << "\n" << log;
  }
  std::string fixes;
  {
    ScopedTempDir run;
    WriteFile(run / "le.htm", Utf16File(kPage, false));
    ASSERT_EQ(RunTool({"/Z", "/FX", "/O:out", "le.htm"}, run.Path()).exitCode, 0);
    fixes = RunLogOf(run);
  }
  EXPECT_NE(fixes.find("\tFIX: Added TARGET=\"_blank\" for <A HREF=http://example.org/\xC3\xA4>\n"),
            std::string::npos)
      << fixes;
}

TEST_F(DocumentEncoding, Utf32PagesAreCopiedUnchanged) {
  // The explicit lengths keep the zero bytes, at which a plain literal would end. The
  // little-endian mark starts with FF FE like the UTF-16 one, so the two zeros after it tell them
  // apart.
  std::string le = std::string("\xFF\xFE\0\0", 4) + std::string("<\0\0\0p\0\0\0>\0\0\0 \0\0\0 \0\0\0", 20);
  std::string be = std::string("\0\0\xFE\xFF", 4) + std::string("\0\0\0<\0\0\0b\0\0\0>\0\0\0\n", 16);
  WriteFile(dir / "site/le.htm", le);
  WriteFile(dir / "site/be.htm", be);
  Seal({"site"});
  ToolRun run = Run({"/Z", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(ReadFile(dir / "out/le.htm"), le);
  EXPECT_EQ(ReadFile(dir / "out/be.htm"), be);
  std::string log = RunLogOf(dir);
  for (const char* name : {"site/le.htm", "site/be.htm"})
    EXPECT_NE(log.find(Native(name) + ": HTML file in UTF-32, not cleaned; copying...\n"), std::string::npos)
        << log;
}

TEST_F(DocumentEncoding, BrokenUtf16LosesNothingElse) {
  // The surrogate cases put stray units next to a run of spaces: the run must shrink to one space
  // while the units stay. The lone zero byte is made with std::string(1, '\0') because the literal
  // "\0" would append nothing.
  struct Case {
    const char* name;
    std::string source;    // the page as saved
    std::string expected;  // the cleaned page
  } cases[] = {
      {"odd byte count: the last byte follows the text",
       Utf16File("<P>a   b</P>\r\n", false) + "\x41",
       Utf16File("<P>a b</P>", false) + "\x41"},
      {"odd byte count, big-endian", Utf16File("<P>a   b", true) + std::string(1, '\0'), Utf16File("<P>a b", true) + std::string(1, '\0')},
      {"unpaired high surrogate kept",
       "\xFF\xFE" + Units({'<', 'P', '>', 0xD800, ' ', ' ', 'x', '<', '/', 'P', '>', '\n'}, false),
       "\xFF\xFE" + Units({'<', 'P', '>', 0xD800, ' ', 'x', '<', '/', 'P', '>'}, false)},
      {"unpaired low surrogate kept",
       "\xFE\xFF" + Units({'a', ' ', ' ', 0xDC05, 0xDC06, ' ', ' ', 'b'}, true),
       "\xFE\xFF" + Units({'a', ' ', 0xDC05, 0xDC06, ' ', 'b'}, true)},
      {"high surrogate at the end", "\xFF\xFE" + Units({'a', ' ', ' ', 0xDBFF}, false),
       "\xFF\xFE" + Units({'a', ' ', 0xDBFF}, false)},
      {"mark only", "\xFF\xFE", "\xFF\xFE"},
  };
  int i = 0;
  for (const Case& c : cases) WriteFile(dir / ("site/" + std::to_string(i++) + ".htm"), c.source);
  Seal({"site"});
  ToolRun run = Run({"/Z", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  // Counting restarts so that output 0 is compared with case 0 again.
  i = 0;
  for (const Case& c : cases)
    EXPECT_EQ(ReadFile(dir / ("out/" + std::to_string(i++) + ".htm")), c.expected) << c.name;
}

}  // namespace
