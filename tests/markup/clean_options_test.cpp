// What every bit of the three option words does to a document, alone and in the combinations the
// switches make, and that a document cleaned with no options at all comes out unchanged but for
// its line ends, lone CRs, a cut-off tag's '>' and a lone '-' after '<!'.
#include <gtest/gtest.h>

#include <string>

#include "markup/clean_flags.h"
#include "special_case_fixture.h"
#include "test_support/clean_string.h"

namespace {

constexpr uint32_t kNormal = kCleanNormalize;
constexpr uint32_t kDefaultSet = kCleanDefault;            // /Z without letters
constexpr uint32_t kEveryBit = kCleanEvery;                // /Z letter Z
constexpr uint32_t kUnused = kCleanInert1 | kCleanInert8;  // bits no cleaning step consults

// A page with something for every option.
const char* const kPage =
    "<!DOCTYPE html>\n"
    "<HTML>\n <HEAD>\n  <TITLE> A  page </TITLE>\n"
    "  <STYLE TYPE=\"text/css\">\n   <!--\n   p { color: red }\n   -->\n  </STYLE>\n"
    "  <SCRIPT LANGUAGE=\"JavaScript\">\n   <!--\n   go();\n   // -->\n  </SCRIPT>\n"
    " </HEAD>\n"
    " <BODY BACKGROUND=\"bg.gif\" CLASS=\"main\">\n"
    "  <!-- a comment -->\n"
    "  <P ID=\"p1\" STYLE=\"x\">Some  <SPAN CLASS=\"c\">text</SPAN> and\n  <A HREF=\"http://x.example/\">a link</A>.</P>\n"
    "  <UL><LI>one</LI><LI>two</LI></UL>\n"
    "  <TABLE><TR><TD>cell</TD></TR></TABLE>\n"
    "  <IMG SRC=\"pic.gif\" ALT=\"A picture\">\n"
    "  <MAP NAME=\"m\"><AREA HREF=\"a.htm\" SHAPE=\"rect\" COORDS=\"0,0,9,9\"></MAP>\n"
    "  <PRE>\n  keep   this\n</PRE>\n"
    "  <COMMENT>old <B>comment</B></COMMENT>\n"
    " </BODY>\n</HTML>\n";

TEST(CleanOptions, NoOptionsCopiesTheDocument) {
  ExpectSpecialCases({
      {"the page", 0, 0, kPage, kPage, ""},
      {"fixes alone change nothing", 0, kFixAlt | kFixTarget, kPage, kPage, ""},
      {"odd markup", 0, 0, "a < b <3 </ p> <p  a = b > <!x> <? x > <![ a ]> &amp; \x80\xff",
       "a < b <3 </ p> <p  a = b > <!x> <? x > <![ a ]> &amp; \x80\xff", ""},
      // the few changes
      {"CR LF becomes one line end", 0, 0, "a\r\nb\r\n", "a\nb\n", ""},
      {"a lone CR vanishes", 0, 0, "a\rb", "ab", ""},
      {"a cut-off tag stays as it stood", 0, 0, "a <b c=d", "a <b c=d", ""},
      {"a lone '-' after '<!' is lost", 0, 0, "<!-x>", "<!x>", ""},
  });
}

TEST(CleanOptions, UnusedBitsChangeNothing) {
  // /Z letters A and F set the unused bits; A also sets the script bit, so it behaves as S.
  for (uint32_t base : {0u, kNormal, kDefaultSet, kDefaultSet | kCleanScripts}) {
    EXPECT_EQ(CleanText(kPage, base | kUnused), CleanText(kPage, base)) << base;
  }
}

TEST(CleanOptions, EachBit) {
  ExpectSpecialCases({
      // 0x2 normalise
      {"normalise: whitespace and tags", kNormal, 0, "<p  a = \"b\" >  x  \n  y  </p>", "<p a=\"b\">x y</p>", ""},
      {"verbatim without it", 0, 0, "<p  a = \"b\" >  x  \n  y  </p>", "<p  a = \"b\" >  x  \n  y  </p>", ""},
      // 0x4 comments
      {"comments", kNormal | kCleanComments, 0, "a<!-- x -->b<comment>c</comment>d", "abd", ""},
      {"comments kept", kNormal, 0, "a<!-- x -->b<comment>c</comment>d", "a<!-- x -->b<comment>c</comment>d", ""},
      // 0x10 images to text
      {"images", kNormal | kCleanImages, 0, "<body background=b.gif text=red><img src=a.gif><map><area></map>",
       "<body text=red>[a.gif]<A HREF=missing.htm>AREA (no shape) (x1,y1,x2,y2)</A>", ""},
      {"images in a verbatim document", kCleanImages, 0, "<body background=b.gif> <img src=a.gif>",
       "<body background=b.gif> [a.gif]", ""},
      // 0x20 spans
      {"spans", kNormal | kCleanSpans, 0, "a <span class=x>b</span> c", "a b c", ""},
      {"spans in a verbatim document", kCleanSpans, 0, "a <span class=x>b</span> c", "a b c", ""},
      // 0x40 scripts
      {"scripts", kNormal | kCleanScripts, 0, "a<script>x</script>b<p class=c id=i>", "ab<p class=c id=i>", ""},
      {"scripts, aggressive", kNormal | kCleanScripts | kCleanAggressive, 0, "<p class=c id=i title=t>",
       "<p title=t>", ""},
      // 0x80 styles
      {"styles", kNormal | kCleanStyles, 0, "a<style>x</style>b<p style=s class=c><span>x</span>",
       "ab<p class=c><span>x</span>", ""},
      {"styles, aggressive", kNormal | kCleanStyles | kCleanAggressive, 0,
       "<p style=s class=c ID=i lang=en><span>x</span>", "<p lang=en>x", ""},
      {"aggressive alone filters nothing", kNormal | kCleanAggressive, 0, "<p class=c id=i style=s>",
       "<p class=c id=i style=s>", ""},
      // 0x100 unquote
      {"unquote simple values", kNormal | kCleanUnquote, 0, "<p a=\"b\" c='d' e=\"f g\" h=\"\" i=\"&\">",
       "<p a=b c=d e=\"f g\" h=\"\" i=\"&\">", ""},
      {"quotes kept without it", kNormal, 0, "<p a=\"b\">", "<p a=\"b\">", ""},
      // 0x200 optional end tags
      {"optional end tags", kNormal | kCleanOptionalEnds, 0, "<ul><li>a</li></ul><p>b</p><table><tr><td>c</td></tr></table>",
       "<ul><li>a</ul><p>b</p><table><tr><td>c</td></table>", ""},
      {"optional end tags, aggressive", kNormal | kCleanOptionalEnds | kCleanAggressive, 0,
       "<p>b</p><table><tr><td>c</td></tr></table>", "<p>b<table><tr><td>c</table>", ""},
      {"optional end tags in a verbatim document", kCleanOptionalEnds, 0, "<li>a</li>\n", "<li>a\n", ""},
  });
}

TEST(CleanOptions, KeepLineBreaks) {
  EXPECT_EQ(CleanText("a  \n   b\n\n<p>\n  c", kNormal, kKeepLineBreaks), "a \nb\n\n<p>\nc");
  EXPECT_EQ(CleanText("a  \n   b\n\n<p>\n  c", kNormal), "a b<p>c");
  // Letter Z of /K sets every bit; only line breaks have an effect.
  EXPECT_EQ(CleanText(kPage, kDefaultSet, 0xFFFFFFFF), CleanText(kPage, kDefaultSet, kKeepLineBreaks));
}

TEST(CleanOptions, SwitchSets) {
  // /Z alone: collapsed whitespace, rewritten tags, no comments or COMMENT elements, no quotes on
  // simple values, no optional end tags; the contents of scripts and styles stay as they stand.
  EXPECT_EQ(CleanText(kPage, kDefaultSet),
            "<!DOCTYPE html>"
            "<HTML><HEAD><TITLE>A page</TITLE>"
            "<STYLE TYPE=text/css>\n   <!--\n   p { color: red }\n   -->\n  </STYLE>"
            "<SCRIPT LANGUAGE=JavaScript>\n   <!--\n   go();\n   // -->\n  </SCRIPT>"
            "<BODY BACKGROUND=bg.gif CLASS=main>"
            "<P ID=p1 STYLE=x>Some <SPAN CLASS=c>text</SPAN> and <A HREF=http://x.example/>a link</A>.</P>"
            "<UL><LI>one<LI>two</UL>"
            "<TABLE><TR><TD>cell</TD></TABLE>"
            "<IMG SRC=pic.gif ALT=\"A picture\">"
            "<MAP NAME=m><AREA HREF=a.htm SHAPE=rect COORDS=0,0,9,9></MAP>"
            "<PRE>\n  keep   this\n</PRE>");
  // /Z letter Z with '+': everything goes that can go.
  EXPECT_EQ(CleanText(kPage, kEveryBit | kCleanAggressive),
            "<!DOCTYPE html>"
            "<HTML><HEAD><TITLE>A page</TITLE>"
            "<BODY>"
            "<P>Some text and <A HREF=http://x.example/>a link</A>."
            "<UL><LI>one<LI>two</UL>"
            "<TABLE><TR><TD>cell</TABLE>"
            "[A picture]"
            "<A HREF=a.htm>AREA rect (0,0,9,9)</A>"
            "<PRE>\n  keep   this\n</PRE>"
            "");
}

TEST(CleanOptions, FixesReportedWithTheDefaultSet) {
  ExpectSpecialCases({
      {"/Z /FX", kDefaultSet, kFixTarget, "<a href=\"http://x.example/\">", "<a href=http://x.example/ TARGET=\"_blank\">",
       "\tFIX: Added TARGET=\"_blank\" for <A HREF=http://x.example/>\n"},
      {"/Z alone", kDefaultSet, 0, "<a href=\"http://x.example/\">", "<a href=http://x.example/>",
       "\tWARNING: <A HREF=http://x.example/> does not have a TARGET\n"},
      {"/Z /F", kDefaultSet, kFixAlt, "<img src=\"a.gif\">", "<img src=a.gif ALT=\"\">",
       "\tFIX: Added ALT=\"\" for <IMG SRC=a.gif>\n"},
  });
}

}  // namespace
