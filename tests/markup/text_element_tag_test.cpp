// TEXTAREA, TITLE, XMP and PLAINTEXT: their contents are text, so that no rule of the switches
// acts inside them, and they keep their whitespace (a TITLE's collapsed under B).
#include <gtest/gtest.h>

#include "markup/clean_flags.h"
#include "special_case_fixture.h"

namespace {

constexpr uint32_t kNormal = kCleanNormalize;
constexpr uint32_t kEvery = kCleanEvery;  // /ZZ

// Each row pairs text inside the element with markup around it, so a rule that leaks in, or one
// that stays off after the end tag, shows up. With kCleanComments alone, the comment inside
// survives while the one right after </textarea> is removed.
TEST(TextElementTag, Textarea) {
  // Serves as both source and expected text, so indentation and line breaks must come through; the
  // helper compares against CR LF, so each bare LF has to be written as CR LF.
  const std::string kField = "<textarea>\n  if (a) {\n    b();\n  }\n</textarea>";
  // The empty last column demands that no report line is written. An end tag must match the whole
  // name: </textareas> is content, and the element runs on to </textarea>.
  ExpectSpecialCases({
      {"whitespace kept under B", kNormal, 0, "a <textarea>\n  x  y\n</textarea> b", "a<textarea>\n  x  y\n</textarea>b", ""},
      {"a code sample", kCleanDefault, 0, kField, kField, ""},
      {"markup inside is text", kEvery, 0, "<textarea>a <!-- b --> c <img src=x> <span>d</span> </li></textarea>",
       "<textarea>a <!-- b --> c <img src=x> <span>d</span> </li></textarea>", ""},
      {"end tag in any case, rewritten", kNormal, 0, "<TEXTAREA  rows=2>x</TextArea >y", "<TEXTAREA rows=2>x</TextArea>y", ""},
      {"a longer name is no end tag", kNormal, 0, "<textarea></textareas></textarea>", "<textarea></textareas></textarea>", ""},
      {"in a verbatim document", kCleanComments, 0, "<textarea><!-- x --></textarea><!-- y -->", "<textarea><!-- x --></textarea>", ""},
      {"cut off by the end", kNormal, 0, "<textarea> a <b", "<textarea> a <b", ""},
      {"inside a removed COMMENT element", kNormal | kCleanComments, 0, "a<comment><textarea>x</textarea></comment>b", "ab", ""},
  });
}

TEST(TextElementTag, Title) {
  // Under B, blanks at either edge vanish and inner runs shrink to one. A self-closing SVG title
  // must open no text: otherwise <path/> would be content and not be rewritten as <path />.
  ExpectSpecialCases({
      {"whitespace collapsed under B", kNormal, 0, "<title>\n  Use  the\n tool </title>", "<title>Use the tool</title>", ""},
      {"whitespace kept without B", 0, 0, "<title> a  b </title>", "<title> a  b </title>", ""},
      {"an image inside is text", kEvery, 0, "<title>Use <img src=\"a.png\"> tags</title>", "<title>Use <img src=\"a.png\"> tags</title>", ""},
      {"a comment inside is text", kCleanDefault, 0, "<title>a <!-- b --> c</title>", "<title>a <!-- b --> c</title>", ""},
      {"SVG title closing itself", kNormal, 0, "<svg><title/><path/></svg><p>x</p>", "<svg><title /><path /></svg><p>x</p>", ""},
      {"SVG title", kEvery, 0, "<svg><title>A  <b>icon</b></title></svg>", "<svg><title>A <b>icon</b></title></svg>", ""},
  });
}

TEST(TextElementTag, XmpAndPlaintext) {
  // XMP's start tag is normalized, but its end tag keeps its blank, unlike TEXTAREA's. PLAINTEXT
  // has no end tag, so </plaintext> and the comment after it are content.
  ExpectSpecialCases({
      {"XMP raw text", kEvery, 0, "<xmp>\n <!-- a --> <img src=x> </li>\n</xmp>  b", "<xmp>\n <!-- a --> <img src=x> </li>\n</xmp>b", ""},
      {"XMP ends at its first end tag", kNormal, 0, "<xmp><xmp></xmp></xmp>", "<xmp><xmp></xmp></xmp>", ""},
      {"XMP end tag copied", kNormal, 0, "<XMP a = b>x</xmp >", "<XMP a=b>x</xmp >", ""},
      {"PLAINTEXT to the end", kEvery, 0, "<plaintext>\n a  <b> </plaintext> <!-- c -->\n", "<plaintext>\n a  <b> </plaintext> <!-- c -->\n", ""},
      {"PLAINTEXT, a lone CR", kNormal, 0, "<plaintext>a\rb", "<plaintext>ab", ""},
  });
}

}  // namespace
