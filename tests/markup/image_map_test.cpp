// Image maps: with images turned into text the MAP tags vanish and every AREA becomes a text link
// built from its ALT or TITLE, or from its shape and coordinates, each value cut to its buffer.
#include <gtest/gtest.h>

#include <string>

#include "markup/clean_flags.h"
#include "special_case_fixture.h"

namespace {

// The control set: with it the same tags must stay, which shows that the images bit alone makes
// the links.
constexpr uint32_t kNormal = kCleanNormalize;
constexpr uint32_t kImages = kCleanNormalize | kCleanImages;

// The link text is the last ALT, else a TITLE, and it stands in brackets. A TITLE fills the text
// only while it is empty, so "title=T alt=A" and "alt=A title=T" both give [A]. Without either,
// shape and coordinates are shown, each with its own placeholder, and a missing HREF becomes
// missing.htm.
TEST(ImageMap, AreasBecomeTextLinks) {
  // The columns are name, cleaning bits, fix bits, source, expected document and expected report.
  ExpectSpecialCases({
      // the link text
      {"shape and coordinates", kImages, 0, "<area href=a.htm shape=rect coords=\"1,2,3,4\">",
       "<A HREF=a.htm>AREA rect (1,2,3,4)</A>", ""},
      {"nothing at all", kImages, 0, "<AREA>", "<A HREF=missing.htm>AREA (no shape) (x1,y1,x2,y2)</A>", ""},
      {"ALT", kImages, 0, "<area alt=Home href=a.htm shape=rect>", "<A HREF=a.htm>[Home]</A>", ""},
      {"the last ALT wins", kImages, 0, "<area alt=A alt=B>", "<A HREF=missing.htm>[B]</A>", ""},
      {"ALT over an earlier TITLE", kImages, 0, "<area title=T alt=A>", "<A HREF=missing.htm>[A]</A>", ""},
      {"TITLE only while no text", kImages, 0, "<area alt=A title=T>", "<A HREF=missing.htm>[A]</A>", ""},
      {"TITLE alone", kImages, 0, "<area title=T>", "<A HREF=missing.htm>[T]</A>", ""},
      {"empty values are ignored", kImages, 0, "<area alt href shape=circle>",
       "<A HREF=missing.htm>AREA circle (x1,y1,x2,y2)</A>", ""},
      {"coordinates already in parentheses", kImages, 0, "<area coords=\"(1,2)\">",
       "<A HREF=missing.htm>AREA (no shape) (1,2)</A>", ""},
      {"quoted shape", kImages, 0, "<area shape='poly'>", "<A HREF=missing.htm>AREA poly (x1,y1,x2,y2)</A>", ""},
      // the target keeps its quotes
      {"quoted target", kImages, 0, "<area href=\"a b.htm\" alt=A>", "<A HREF=\"a b.htm\">[A]</A>", ""},
      {"unquoted by the lexer", kImages | kCleanUnquote, 0, "<area href=\"a.htm\" alt=A>", "<A HREF=a.htm>[A]</A>",
       ""},
      // where the link goes
      {"without the bit the tag stays", kNormal, 0, "<area href=a.htm>", "<area href=a.htm>", ""},
      {"in a verbatim document", kCleanImages, 0, "<area href=a.htm alt=A>", "<A HREF=a.htm>[A]</A>", ""},
      // a script's contents are raw text: no AREA there
      {"inside a removed SCRIPT", kImages | kCleanScripts, 0, "a<script>x<area alt=A>y</script>b", "ab", ""},
      {"whitespace before it stays one blank", kImages, 0, "x  <area>", "x <A HREF=missing.htm>AREA (no shape) (x1,y1,x2,y2)</A>",
       ""},
  });
}

// The limits differ by value: a target keeps 509 characters, a link text 253 between its brackets,
// and shape and coordinates 77 each. The cut takes only the value's tail; the closing bracket,
// parenthesis and </A> are still written, so the link stays well formed.
TEST(ImageMap, AreaValuesAreCutToTheirBuffers) {
  // Each length lies above its limit: 600 over 509, 300 over 253 and 100 over 77.
  std::string x600(600, 'x');
  std::string s100(100, 's');
  std::string c100(100, '1');
  std::string t300(300, 't');
  ExpectSpecialCases({
      {"target", kImages, 0, "<area alt=A href=" + x600 + ">", "<A HREF=" + std::string(509, 'x') + ">[A]</A>", ""},
      {"link text", kImages, 0, "<area alt=" + t300 + ">", "<A HREF=missing.htm>[" + std::string(253, 't') + "]</A>", ""},
      {"shape and coordinates", kImages, 0, "<area shape=" + s100 + " coords=" + c100 + ">",
       "<A HREF=missing.htm>AREA " + std::string(77, 's') + " (" + std::string(77, '1') + ")</A>", ""},
  });
}

// Whitespace beside a MAP tag goes with it, except that a blank between two maps must survive, or
// their links would run together. It is dropped again once something else, such as a <p>, is
// written between them, while a removed comment does not count as written.
TEST(ImageMap, MapTagsVanishWithImagesToText) {
  // In the verbatim case only the tags go: the line ends after <map>, after the area and after
  // </map> all stay, hence the two in a row before b.
  ExpectSpecialCases({
      {"map tags and whitespace after them", kImages, 0, "a <map name=m>\n <area alt=A>\n</map> b",
       "a<A HREF=missing.htm>[A]</A>b", ""},
      {"map kept without the bit", kNormal, 0, "a <map name=m> b </map> c", "a<map name=m>b</map>c", ""},
      {"verbatim document", kCleanImages, 0, "<map name=m>\n<area alt=A>\n</map>\nb",
       "\n<A HREF=missing.htm>[A]</A>\n\nb", ""},
      // the links of two maps in a row stay apart
      {"blank between two maps", kImages, 0, "<map><area alt=A></map>\n <map><area alt=B></map>",
       "<A HREF=missing.htm>[A]</A> <A HREF=missing.htm>[B]</A>", ""},
      {"no blank, none added", kImages, 0, "<map><area alt=A></map><map><area alt=B></map>",
       "<A HREF=missing.htm>[A]</A><A HREF=missing.htm>[B]</A>", ""},
      {"something written between", kImages, 0, "<map><area alt=A></map><p> <map><area alt=B></map>",
       "<A HREF=missing.htm>[A]</A><p><A HREF=missing.htm>[B]</A>", ""},
      {"a comment removed between", kImages | kCleanComments, 0, "<map><area alt=A></map> <!-- c --> <map><area alt=B></map>",
       "<A HREF=missing.htm>[A]</A> <A HREF=missing.htm>[B]</A>", ""},
  });
}

}  // namespace
