// The engine's text reading and whitespace model in its three modes, the text-mode line ends,
// the per-document lifecycle with its failures, and report lines.
#include "markup/markup_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "markup/clean_flags.h"
#include "test_support/byte_ends.h"
#include "test_support/clean_string.h"
#include "test_support/temp_dir.h"

namespace {

constexpr uint32_t kNormal = kCleanNormalize;
constexpr uint32_t kVerbatim = 0;

// While set, every non-throwing single-object allocation fails, as a handler factory's does
// when memory runs out.
bool gHandlersFail = false;

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gHandlersFail) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

TEST(MarkupFilter, NormalModeCollapsesWhitespace) {
  ExpectCleanCases({
      // runs of whitespace in text
      {"empty", kNormal, 0, "", ""},
      {"whitespace only", kNormal, 0, " \t\r\n  \n", ""},
      {"leading run becomes one blank", kNormal, 0, "  Hello", " Hello"},
      {"inner run and trailing run", kNormal, 0, "Hello  \n\t world  ", "Hello world"},
      {"crlf is whitespace", kNormal, 0, "a\r\nb", "a b"},
      {"lone cr is whitespace", kNormal, 0, "a\rb", "a b"},
      // around tags
      {"block tag takes the runs on both sides", kNormal, 0, "a  <p>  b", "a<p>b"},
      {"block end tag as well", kNormal, 0, "a \n</p>\n b", "a</p>b"},
      {"other tags keep one blank", kNormal, 0, "a  <b>  c  </b>  d", "a <b> c </b> d"},
      {"leading run before a block tag", kNormal, 0, "  <p>x", "<p>x"},
      {"leading run before another tag", kNormal, 0, "  <b>x", " <b>x"},
      {"run after a block tag at the end", kNormal, 0, "x<p>  ", "x<p>"},
      // '<' that does not begin a tag
      {"before a blank", kNormal, 0, "a < b", "a < b"},
      {"before a tab", kNormal, 0, "a <\tb", "a < b"},
      {"before a line break", kNormal, 0, "a<\nb", "a< b"},
      {"last character", kNormal, 0, "a <", "a <"},
  });
}

TEST(MarkupFilter, KeptLineBreaksStayAndIndentationGoes) {
  ExpectCleanCases({
      {"run before the break becomes a blank", kNormal, kKeepLineBreaks, "a \n\t b", "a \nb"},
      {"empty line stays", kNormal, kKeepLineBreaks, "a\n\nb", "a\n\nb"},
      {"blank-only line becomes empty", kNormal, kKeepLineBreaks, "a\n  \n  b", "a\n\nb"},
      {"crlf is one break", kNormal, kKeepLineBreaks, "a\r\nb", "a\nb"},
      {"'<' before a break is text", kNormal, kKeepLineBreaks, "a <\nb", "a <\nb"},
      {"break after a block tag stays", kNormal, kKeepLineBreaks, "<p>\n x", "<p>\nx"},
  });
}

TEST(MarkupFilter, VerbatimModeCopiesText) {
  ExpectCleanCases({
      {"whitespace unchanged", kVerbatim, 0, "  a \t b\n\n", "  a \t b\n\n"},
      {"lone cr dropped", kVerbatim, 0, "a\rb\r", "ab"},
      {"tag copied", kVerbatim, 0, "x <p  class = x >\n", "x <p  class = x >\n"},
      {"tag cut off by the end stays as it stood", kVerbatim, 0, "<p cl", "<p cl"},
      {"a '<' before a blank is text", kVerbatim, 0, "a < b", "a < b"},
      {"a '<' at the end is text", kVerbatim, 0, "a <", "a <"},
  });
}

TEST(MarkupFilter, SkipModeDiscardsTextAndTags) {
  OpenedEngine opened("  text <p class=x>more</p> tail", CleanOptions{kNormal, 0, 0});
  cMarkupFilter& engine = opened.Engine();
  engine.SetLexMode(kLexSkip);
  EXPECT_TRUE(engine.ReadText());  // consumes "  text <"
  engine.Run(nullptr);
  EXPECT_EQ(engine.RunDepth(), 0);
  engine.FlushSpace();  // nothing pending: skipped text leaves no whitespace behind
  EXPECT_EQ(opened.Output(), "");
}

TEST(MarkupFilter, TextModeLineEnds) {
  struct Case {
    const char* name;
    uint32_t clean;
    std::string source;
    std::string bytes;
  } cases[] = {
      {"crlf stays crlf", kVerbatim, "a\r\nb\r\n", "a\r\nb\r\n"},
      {"lf becomes crlf", kVerbatim, "a\nb", "a\r\nb"},
      {"lone cr dropped", kVerbatim, "a\rb", "ab"},
      {"cr cr lf", kVerbatim, "a\r\r\nb", "a\r\nb"},
      {"ctrl-z is an ordinary byte", kVerbatim, std::string("a\x1A" "b\r\nc", 6), std::string("a\x1A" "b\r\nc", 6)},
      {"ctrl-z in normal mode", kNormal, std::string("a\x1A" "b", 3), std::string("a\x1A" "b", 3)},
      {"bytes beyond ascii pass", kNormal, "\xE4<b \xE9=\xFC>", "\xE4<b \xE9=\xFC>"},
      {"break is whitespace without the keep bit", kNormal, "a\r\n b", "a b"},
      {"empty source", kVerbatim, "", ""},
  };
  for (const Case& c : cases) {
    CleanResult result = CleanString(c.source, CleanOptions{c.clean, 0, 0});
    EXPECT_TRUE(result.cleaned) << c.name;
    EXPECT_EQ(result.output, c.bytes) << c.name;
  }
  CleanResult kept = CleanString("a\r\n b", CleanOptions{kNormal, kKeepLineBreaks, 0});
  EXPECT_EQ(kept.output, "a\r\nb");
}

// A CR LF pair split between two stream buffers must still read as one line break.
TEST(MarkupFilter, CrLfSplitAtBufferEdges) {
  for (size_t lead : {511u, 512u, 1023u, 4095u, 4096u, 8191u, 16383u, 65535u}) {
    std::string source = std::string(lead, 'x') + "\r\ny\r\n\rz";
    EXPECT_EQ(CleanString(source, CleanOptions{kVerbatim, 0, 0}).output,
              std::string(lead, 'x') + "\r\ny\r\nz")
        << lead;
    EXPECT_EQ(CleanString(source, CleanOptions{kNormal, 0, 0}).output, std::string(lead, 'x') + " y z")
        << lead;
  }
}

// The engine reads and writes in blocks: a document must clean to the same bytes and the same
// reports whatever the block size, however its tags, comments, line ends and (in UTF-16) its
// units fall on the edges.
TEST(MarkupFilter, SameResultThroughEveryBlockSize) {
  std::string page;
  for (int i = 0; i < 40; ++i) {
    page += "<HTML>\r\n<p  CLASS=\"x\"   id='y'>Hello \r\r\n\t world\r<!-- note -- >\n";
    page += "<A HREF=\"http://example.org/\">link</A><IMG SRC=\"a.gif\"><pre>\r\n  kept\r\n</pre>";
    page += "<SCRIPT>if (a < b) x();</SCRIPT><style>p { }</style><SPAN>s</SPAN>\xE4\r\n</p>\r\n";
    // names about as long as the part of them looked at in one step, and names of every kind
    page += "<abcdefghijklmn x><abcdefghijklmno><ABCDEFGHIJKLMNOP y></abcdefghijklmnopq>";
    page += "<h1></H1 ><x-y.z:w_v a=b></x-y.z:w_v></ 3></>< p><BlockQuote>q</BLOCKQUOTE><td></TD>";
    // attributes of every shape: spacing, '=' at odd places, quotes, empty values, a NUL
    page += "<p a = b c=\"d e\" f='g' h=\"\" i= > <p =j k==l m=n=o \"p\"=q r=\"s\"t u><p v=w\tx\r\ny>";
    const char nulAttributes[] = "<p z=\"a\0b\" y=c\0d \0e=f>";
    page.append(nulAttributes, sizeof nulAttributes - 1);
    page += "<img src=\"a&amp;b.gif\" alt='x\ny'>";
    // '>' inside quotes, text that only looks like a tag, an element of SVG closing itself
    page += "<p title=\"a>b\" c='>'>I <3 a <= b<span t=\"x>y\">s</span x='>'><svg><script/><style/></svg>";
    page += "<!-->x<!--->y<!-- a --!>z<!-- b -- >c-->";
    page += "<title> a  <b> </title><textarea>\r\n x <!-- y --></TEXTAREA ><xmp> <i> </xmp><listing> a  b </listing>";
    page += "<p onclick=\"a(); // b\r\nc()\" title=\"d\r\ne\">";
    page += "<map><area alt=A></map> \r\n <map><area alt=B></map>";
    // end tags with attributes, of rows whose tags may be written without a handler object
    page += "<span class=c>t</SPAN id='d'><a href=\"http://x/\">u</a href=\"http://y/\" target=t><li>v</li  x><dl><dt>w</dt></dl>";
  }
  page += "<p cl";  // cut short inside a tag
  std::string utf16 = "\xFF\xFE";  // the same page in UTF-16LE, each byte read as Latin-1
  for (char c : page) utf16 += {c, '\0'};
  const uint32_t kDefaultSet = kCleanNormalize | kCleanComments | kCleanUnquote | kCleanOptionalEnds;
  struct Options {
    uint32_t clean, keep, fix;
  } optionSets[] = {{kDefaultSet, 0, 0}, {0xFFFFFFFF, 0, kFixAlt | kFixTarget}, {0x2 | 0x4, kKeepLineBreaks, 0}, {0, 0, 0}};
  ScopedTempDir dir;
  for (const std::string* document : {&page, &utf16}) {
    const char* name = document == &page ? "page" : "UTF-16 page";
    for (const Options& options : optionSets) {
      std::string expected, expectedReport;
      for (size_t blockSize : {65536u, 1u, 2u, 3u, 7u, 64u, 4096u}) {
        std::string report = dir.File("report.log");
        FILE* reportStream = fopen(report.c_str(), "wb");
        ASSERT_NE(reportStream, nullptr);
        cStringSource source(*document);
        cFillingSink dest(std::string::npos);
        {
          cMarkupFilter engine(blockSize);
          engine.SetCleanFlags(options.clean);
          engine.SetKeepFlags(options.keep);
          engine.SetFixFlags(options.fix);
          engine.SetReportStream(reportStream);
          EXPECT_TRUE(engine.CleanBytes(source, dest, "dest.htm"));
        }
        fclose(reportStream);
        if (expected.empty()) {
          expected = dest.bytes;
          expectedReport = ReadBytes(report);
          EXPECT_EQ(expected.find("\r\r"), std::string::npos);
          continue;
        }
        EXPECT_EQ(dest.bytes, expected) << name << ", clean " << options.clean << ", blocks of " << blockSize;
        EXPECT_EQ(ReadBytes(report), expectedReport) << name << ", clean " << options.clean << ", blocks of " << blockSize;
      }
    }
  }
}

class MarkupFilterDocuments : public ::testing::Test {
 protected:
  // Cleans source with stderr captured into output; returns CleanBytes' result.
  bool Clean(const std::string& source) {
    cStringSource bytes(source);
    cFillingSink dest(std::string::npos);
    ::testing::internal::CaptureStderr();
    bool cleaned = engine.CleanBytes(bytes, dest, "dest.htm");
    errors = ::testing::internal::GetCapturedStderr();
    output = dest.bytes;
    return cleaned;
  }

  cMarkupFilter engine;  // a fresh engine
  std::string output;    // what the last Clean wrote
  std::string errors;    // what the last Clean wrote to standard error
};

// A destination that cannot take the whole text must not count as cleaned, wherever the disk
// fills up: at nothing, inside the first block, at the edges of the runtimes' stream buffers
// (512 and 4096 bytes) and of the engine's own block. What reached the disk is the document's
// start.
TEST(MarkupFilterWrites, DiskFillingAtEveryBufferEdgeIsAFailure) {
  std::string document;
  for (int i = 0; i < 25000; ++i) document += "<P CLASS=\"x\">line " + std::to_string(i) + "</P>\n";
  const size_t block = cDocumentWriter::kDefaultBufferSize;
  cMarkupFilter engine;
  engine.SetCleanFlags(kCleanNormalize);
  cStringSource wholeSource(document);
  cFillingSink whole(std::string::npos);
  ASSERT_TRUE(engine.CleanBytes(wholeSource, whole, "dest.htm"));
  ASSERT_GT(whole.bytes.size(), 2 * block);
  const std::string full = std::string("dest.htm: ") + DiskFullWords() + "\n";

  for (size_t limit : {size_t{0}, size_t{1}, size_t{511}, size_t{512}, size_t{4095}, size_t{4096}, block - 1, block,
                       block + 1}) {
    cStringSource source(document);
    cFillingSink sink(limit);
    ::testing::internal::CaptureStderr();
    bool cleaned = engine.CleanBytes(source, sink, "dest.htm");
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(cleaned) << limit;
    EXPECT_EQ(errors, full) << limit;
    EXPECT_EQ(sink.bytes, whole.bytes.substr(0, limit)) << limit;
  }

  // A document that fills the disk exactly is whole; a small one fails when it is flushed.
  cStringSource exactSource(document);
  cFillingSink exact(whole.bytes.size());
  EXPECT_TRUE(engine.CleanBytes(exactSource, exact, "dest.htm"));
  EXPECT_EQ(exact.bytes, whole.bytes);
  cStringSource small("x");
  cFillingSink none(0);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(engine.CleanBytes(small, none, "dest.htm"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), full);
}

TEST_F(MarkupFilterDocuments, OptionsSurviveDocumentsAndModeIsResetForEach) {
  engine.SetCleanFlags(kCleanNormalize);
  EXPECT_TRUE(Clean("a  <p>  b"));
  EXPECT_TRUE(Clean("a  <p>  b"));
  EXPECT_EQ(output, "a<p>b");
  EXPECT_EQ(engine.ClearCleanFlags(kCleanNormalize), kCleanNormalize);
  EXPECT_TRUE(Clean("a  <p>  b"));
  EXPECT_EQ(output, "a  <p>  b");
  EXPECT_EQ(engine.LexMode(), kLexVerbatim);
}

// The text before the tag stays; the tag and the rest of the document are not read.
TEST_F(MarkupFilterDocuments, HandlerThatCannotBeMadeEndsTheDocument) {
  engine.SetCleanFlags(kCleanNormalize);
  gHandlersFail = true;
  bool cleaned = Clean("a  <b>c</b> d");
  gHandlersFail = false;
  EXPECT_TRUE(cleaned);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(output, "a");
  EXPECT_EQ(engine.RunDepth(), 0);
}

TEST(MarkupFilterReport, LinesAreTabbedAndCutAt1023) {
  OpenedEngine opened("", CleanOptions{});
  opened.Engine().Report("FIX: %s for <A HREF=%s>", "Added", "x");
  opened.Engine().Report("%s", std::string(2000, 'y').c_str());
  EXPECT_EQ(opened.Report(), "\tFIX: Added for <A HREF=x>\n\t" + std::string(1023, 'y') + "\n");
}

// Standard input's reports stand alone on standard error, each named "-"; an engine made for a
// worker takes the prefix over with the stream.
TEST(MarkupFilterReport, PrefixTakesThePlaceOfTheTab) {
  ScopedTempDir dir;
  FILE* stream = fopen(dir.File("report.log").c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  cMarkupFilter engine, worker;
  engine.SetReportStream(stream);
  engine.SetReportPrefix("-: ");
  engine.Report("FIX: %s", "one");
  worker.CopyOptions(engine);
  worker.Report("FIX: %s", "two");
  engine.SetReportPrefix(nullptr);
  engine.Report("FIX: %s", "three");
  fclose(stream);
  EXPECT_EQ(ReadBytes(dir.File("report.log")), "-: FIX: one\n-: FIX: two\n\tFIX: three\n");
}

// Without a stream a report goes nowhere: not to the console, and not held back for a stream
// set later.
TEST(MarkupFilterReport, NothingWithoutAStream) {
  cMarkupFilter engine;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  engine.Report("WARNING: %s", "dropped");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  ScopedTempDir dir;
  FILE* later = fopen(dir.File("report.log").c_str(), "wb");
  ASSERT_NE(later, nullptr);
  engine.SetReportStream(later);
  engine.Report("WARNING: %s", "kept");
  engine.SetReportStream(nullptr);
  fclose(later);
  EXPECT_EQ(ReadBytes(dir.File("report.log")), "\tWARNING: kept\n");
}

}  // namespace
