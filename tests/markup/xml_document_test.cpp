// XML documents through the engine: under every option word the elements, the attribute names
// and values and the text stay, and the document stays well-formed; B drops only the
// whitespace-only text between tags and C the comments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "test_support/byte_ends.h"
#include "test_support/clean_string.h"
#include "test_support/line_ends.h"

namespace {

constexpr uint32_t kEvery = kCleanEvery | kCleanAggressive;

// One case: the option words, the XML source and the cleaned text with CR LF folded to LF.
struct XmlCase {
  const char* name;      // names the case in a failure message
  uint32_t clean;        // cleanFlags
  uint32_t keep;         // keepFlags
  uint32_t fix;          // fixFlags
  std::string source;    // the document
  std::string expected;  // the cleaned text
};

std::string CleanXml(const std::string& source, uint32_t clean, uint32_t keep, uint32_t fix) {
  CleanResult result = CleanString(source, CleanOptions{clean, keep, fix, DocumentKind::kXml});
  EXPECT_EQ(result.report, "") << "no fix or warning line for XML: " << source;
  return result.cleaned ? FoldLineEnds(result.output) : "<failed>";
}

const std::string kSitemap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"
    "  <url>\n    <loc>http://example.org/a.html</loc>\n    <priority>0.8</priority>\n  </url>\n"
    "</urlset>\n";
const std::string kSitemapJoined =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">"
    "<url><loc>http://example.org/a.html</loc><priority>0.8</priority></url></urlset>";
const std::string kHtmlNames =
    "<r><li>a</li><p>b</p><tr>c</tr><script>d &lt; e</script><style>f</style><comment>g</comment>"
    "<pre>  h  </pre><img src=\"i.png\"/><span class=\"j\" id=\"k\" style=\"l\">m</span>"
    "<a href=\"http://n/\">o</a><map name=\"p\"><area href=\"q\"/></map><plaintext>r</plaintext></r>";

TEST(XmlDocument, KeepsElementsAttributesAndText) {
  const std::vector<XmlCase> cases = {
      // a sitemap: no letter unquotes, drops an end tag or joins its text
      {"sitemap, no options", 0, 0, 0, kSitemap, kSitemap},
      {"sitemap, every option", kEvery, 0, kFixEvery, kSitemap, kSitemapJoined},
      {"sitemap, quotes and end tags", kCleanUnquote | kCleanOptionalEnds, 0, 0, kSitemap, kSitemap},
      {"sitemap, line breaks kept", kCleanNormalize, kKeepLineBreaks, 0, kSitemap,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"
       "<url>\n<loc>http://example.org/a.html</loc>\n<priority>0.8</priority>\n</url>\n"
       "</urlset>\n"},
      // names of HTML elements are the document's own
      {"HTML names, no options", 0, 0, 0, kHtmlNames, kHtmlNames},
      {"HTML names, every option", kEvery, 0, kFixEvery, kHtmlNames,
       "<r><li>a</li><p>b</p><tr>c</tr><script>d &lt; e</script><style>f</style><comment>g</comment>"
       "<pre>  h  </pre><img src=\"i.png\" /><span class=\"j\" id=\"k\" style=\"l\">m</span>"
       "<a href=\"http://n/\">o</a><map name=\"p\"><area href=\"q\" /></map><plaintext>r</plaintext></r>"},
      // text with a character other than whitespace stays whole, blanks and line breaks too
      {"text, every option", kEvery, 0, 0, "<t>  two  spaces\n\tand a tab </t>\n<u> </u>",
       "<t>  two  spaces\n\tand a tab </t><u></u>"},
      {"mixed content", kEvery, 0, 0, "<p>a <b>b</b> c</p>", "<p>a <b>b</b> c</p>"},
      {"blank between elements goes", kEvery, 0, 0, "<p><b>b</b> <i>i</i></p>", "<p><b>b</b><i>i</i></p>"},
      {"a lone CR is a line end", kEvery, 0, 0, "<t>a\rb</t>", "<t>a\nb</t>"},
      {"a lone CR without B", 0, 0, 0, "<t>a\rb</t>", "<t>a\nb</t>"},
      // tags are written in one form, their values as they were
      {"tag whitespace", kEvery, 0, 0, "<a\n  b = 'x y'\n  c=\"z\"\n/>", "<a b='x y' c=\"z\" />"},
      {"names with prefixes", kEvery, 0, 0, "<s:a xmlns:s=\"u:s\" s:b=\"1\"></s:a >", "<s:a xmlns:s=\"u:s\" s:b=\"1\"></s:a>"},
      // comments go with C only, their neighbours' text stays
      {"comment, C", kCleanComments, 0, 0, "<r>a<!-- x -->b</r>", "<r>ab</r>"},
      {"comment, B", kCleanNormalize, 0, 0, "<r> <!-- x --> </r>", "<r><!-- x --></r>"},
      {"blanks before a removed comment, B and C", kEvery, 0, 0,
       "<r> <!-- x --> y</r><s> <!-- x --> </s><t> <!--#echo var=\"v\" --> z</t>",
       "<r>  y</r><s></s><t><!--#echo var=\"v\" --> z</t>"},
      // what a parser ends elsewhere than a browser does
      {"CDATA with ]>", kEvery, 0, 0, "<r><![CDATA[ a]>b <c> ]]>  </r>",
       "<r><![CDATA[ a]>b <c> ]]>  </r>"},
      // a CDATA section is text: the whitespace beside it is part of its element's text
      {"blanks beside CDATA", kEvery, 0, 0,
       "<t>\n<![CDATA[ y ]]> </t><u> <![CDATA[z]]>\n<![CDATA[w]]> </u>",
       "<t>\n<![CDATA[ y ]]> </t><u> <![CDATA[z]]>\n<![CDATA[w]]> </u>"},
      {"blanks beside CDATA, line breaks kept", kCleanNormalize, kKeepLineBreaks, 0,
       "<t>\n <![CDATA[y]]>\n </t>\n <u/>", "<t>\n <![CDATA[y]]>\n </t>\n<u />"},
      {"blanks beside a comment and an instruction go", kEvery, 0, 0,
       "<d> <?pi x?> <!-- c --> </d>", "<d><?pi x?></d>"},
      {"processing instruction with >", kEvery, 0, 0, "<?pi a > b ?>\n<r/>", "<?pi a > b ?><r />"},
      {"internal subset", kEvery, 0, 0,
       "<!DOCTYPE r [\n  <!ENTITY a \"it's > b\">\n  <!ATTLIST r x CDATA '\"[]'>\n]>\n<r>&a;</r>",
       "<!DOCTYPE r [\n  <!ENTITY a \"it's > b\">\n  <!ATTLIST r x CDATA '\"[]'>\n]><r>&a;</r>"},
  };
  for (const XmlCase& c : cases) EXPECT_EQ(CleanXml(c.source, c.clean, c.keep, c.fix), c.expected) << c.name;
}

// A value longer than a token's room comes through whole, its blanks and its '=' included.
TEST(XmlDocument, LongValuesStayWhole) {
  const std::string path = "M0 0" + std::string(9000, 'l') + " L  1=2 " + std::string(4100, 'z');
  const std::string source = "<vector a:d=\"" + path + "\"  b='x'/>";
  const std::string expected = "<vector a:d=\"" + path + "\" b='x' />";
  EXPECT_EQ(CleanXml(source, kEvery, 0, 0), expected);
  EXPECT_EQ(CleanXml(source, 0, 0, 0), source);
}

// Whitespace-only text is held until the next character says what it is; a run longer than the
// hold is kept whole, however the document is cut into blocks.
TEST(XmlDocument, WhitespaceOnlyTextAcrossBlocks) {
  const std::string shortRun = "<r>" + std::string(4096, ' ') + "<a/>" + std::string(100, '\n') + "x</r>";
  const std::string longRun = "<r>" + std::string(4097, ' ') + "<a/></r>";
  const std::string shortExpected = "<r><a />" + std::string(100, '\n') + "x</r>";
  const std::string longExpected = "<r>" + std::string(4097, ' ') + "<a /></r>";
  const std::string cdataRun =
      "<r>" + std::string(100, ' ') + "<![CDATA[x]]>" + std::string(50, '\n') + "</r>";
  for (size_t block : {size_t{4}, size_t{7}, size_t{4096}, size_t{65536}}) {
    for (const auto& c : {std::make_pair(shortRun, shortExpected), std::make_pair(longRun, longExpected),
                          std::make_pair(cdataRun, cdataRun)}) {
      cMarkupFilter engine(block);
      engine.SetCleanFlags(kEvery);
      cStringSource source(c.first, 5);
      cFillingSink sink(std::string::npos);
      EXPECT_TRUE(engine.CleanBytes(source, sink, "doc.xml", DocumentKind::kXml));
      EXPECT_EQ(FoldLineEnds(sink.bytes), c.second) << block;
      // The options of the next page are the run's own again.
      EXPECT_EQ(engine.CleanFlags(), kEvery);
    }
  }
}

}  // namespace
