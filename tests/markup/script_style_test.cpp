// SCRIPT and STYLE elements: removed whole, or kept with their contents as they stand; the
// whitespace around them keeps the words on either side apart, and the option words they change
// are put back.
#include <gtest/gtest.h>

#include "markup/clean_flags.h"
#include "special_case_fixture.h"

namespace {

// Normalising alone sets no removal bit, so rows using it keep the elements. A row without this
// bit runs as a verbatim document.
constexpr uint32_t kNormal = kCleanNormalize;
// With comment removal on as well, a row can show that a comment inside a kept element survives
// while one after it goes.
constexpr uint32_t kRemoveComments = kCleanNormalize | kCleanComments;

// A removed element leaves no mark in the text, so the runs on its two sides meet: "a
// <script>...</script> b" has a blank on each side and gives "a b", with one. A verbatim document
// merges nothing, so the line breaks before and after the element both stay, as "a\n\nb". Without
// an end tag the element reaches to the end of the input, and "a<script> x" leaves just "a".
TEST(ScriptTag, RemovedScripts) {
  // The third field holds the fix flags, and the last is the expected report text. In the two
  // comment rows, "<!--" alone hides nothing, but "<!--" followed by "<script" makes the first end
  // tag close the inner script, so the element runs on to the second.
  ExpectSpecialCases({
      {"vanishes with its content", kNormal | kCleanScripts, 0, "a <script> if (a) x(); </script> b", "a b", ""},
      // NOTE: outside "<script" an escaped stretch does not protect the end tag, as in browsers
      {"a comment holding the end tag", kNormal | kCleanScripts, 0,
       "a<script><!-- document.write('</SCRIPT>'); --> x </SCRIPT>b", "a'); --> x</SCRIPT>b", ""},
      {"a comment holding a script", kNormal | kCleanScripts, 0,
       "a<script><!-- document.write('<script></SCRIPT>'); --> x </SCRIPT>b", "ab", ""},
      {"end tag in any case", kNormal | kCleanScripts, 0, "<SCRIPT>x</script>b", "b", ""},
      {"end of input inside it", kNormal | kCleanScripts, 0, "a<script> x", "a", ""},
      {"a '<' inside is contents", kNormal | kCleanScripts, 0, "a<script>if (a < b) x();</script>b<p>c", "ab<p>c",
       ""},
      {"in a verbatim document", kCleanScripts, 0, "a\n<script>\nx\n</script>\nb", "a\n\nb", ""},
      {"no report for links inside", kNormal | kCleanScripts, 0, "<script><a href=http://x></script>", "", ""},
      // comment removal is put back after the element
      {"comments after it kept", kNormal | kCleanScripts, 0, "<script>x</script><!--c-->", "<!--c-->", ""},
      // the whitespace on either side merges into one run, as around a dropped tag
      {"words on either side stay apart", kNormal | kCleanScripts, 0, "<p>one <script>x</script>two</p>",
       "<p>one two</p>", ""},
      {"no whitespace, none added", kNormal | kCleanScripts, 0, "<p>one<script>x</script>two</p>", "<p>onetwo</p>",
       ""},
      {"between block tags nothing", kNormal | kCleanScripts, 0, "<p>\n<script>x</script>\n<p>", "<p><p>", ""},
  });
}

// Collapsing and comment removal stop at the start tag and resume after the end tag. In
// "<script>a\nb</script>c\nd" the first line break is contents and stays, while the second becomes
// a blank.
TEST(ScriptTag, KeptScripts) {
  // The start and end tags still go through normal tag writing, so their extra blanks and quotes
  // go while the contents stay untouched. Input that ends inside the element gets no end tag
  // added. In the PRE row the blank before "</pre>" shows that the section's own whitespace rule
  // holds again after the script.
  ExpectSpecialCases({
      {"contents as they stand", kNormal, 0, "<script>\n  a();\n\n  b();\n</script>\n x",
       "<script>\n  a();\n\n  b();\n</script> x", ""},
      {"keeps a comment with comment removal on", kRemoveComments, 0, "<script><!--\n a();\n// --></script>",
       "<script><!--\n a();\n// --></script>", ""},
      {"comment removal back on after it", kRemoveComments, 0, "<script></script><!-- c -->x", "<script></script>x", ""},
      {"line breaks collapse again after it", kNormal, 0, "<script>a\nb</script>c\nd", "<script>a\nb</script>c d", ""},
      {"tag-like contents stay as they stand", kNormal, 0, "<script>if (a<b  &&  c>d) x</script>",
       "<script>if (a<b  &&  c>d) x</script>", ""},
      {"in a verbatim document", kCleanComments, 0, "<script>\n <!-- x -->\n</script>",
       "<script>\n <!-- x -->\n</script>", ""},
      {"end of input inside it", kNormal, 0, "<script>\na(", "<script>\na(", ""},
      {"the tags are written as tags are", kNormal | kCleanUnquote, 0, "<SCRIPT  type=\"a\" >x</SCRIPT  >",
       "<SCRIPT type=a>x</SCRIPT>", ""},
      {"no attribute filter or fix inside", kNormal | kCleanStyles | kCleanImages, kFixAlt | kFixTarget,
       "<script>w('<a href=http://x style=s><img src=i>')</script>",
       "<script>w('<a href=http://x style=s><img src=i>')</script>", ""},
      {"inside a PRE section", kNormal, 0, "<pre> <script> a<b </script> </pre>", "<pre> <script> a<b </script> </pre>",
       ""},
  });
}

// A kept script does not settle the whitespace after it; what stood before the script still
// counts. In "<p>\n<script>a</script>\nHello" both line breaks go, as if Hello followed the P tag
// directly.
TEST(ScriptTag, WhitespaceAroundAKeptScript) {
  // The same gap between two scripts has two outcomes: after the text "x" it stays as one blank,
  // after "<head>" it vanishes. Treating SCRIPT simply as a block tag or as an inline tag would
  // break one of these rows.
  ExpectSpecialCases({
      // between text and the element, whitespace stays as around an inline tag
      {"inside text", kNormal, 0, "<p>x <script>f()</script> y</p>", "<p>x <script>f()</script> y</p>", ""},
      {"inside text, none", kNormal, 0, "<p>x<script>f()</script>y</p>", "<p>x<script>f()</script>y</p>", ""},
      {"before an inline tag", kNormal, 0, "x<script>f()</script>\n <b>y</b>", "x<script>f()</script> <b>y</b>", ""},
      {"between two scripts inside text", kNormal, 0, "x<script>a</script> <script>b</script>y",
       "x<script>a</script> <script>b</script>y", ""},
      // after a block tag or before one, the block rule of that tag holds
      {"between block tags", kNormal, 0, "<head>\n <script>a</script>\n <script>b</script>\n <style>c</style>\n</head>",
       "<head><script>a</script><script>b</script><style>c</style></head>", ""},
      {"after a block tag, before text", kNormal, 0, "<p>\n<script>a</script>\nHello", "<p><script>a</script>Hello", ""},
      {"after text, before a block tag", kNormal, 0, "Hello\n<script>a</script>\n<p>", "Hello <script>a</script><p>", ""},
  });
}

// "<!--<script>" inside a style does not hide the next end tag as it would inside a script, so the
// two elements need separate end searches.
TEST(StyleTag, Styles) {
  ExpectSpecialCases({
      {"removed with its content", kNormal | kCleanStyles, 0, "a <style> p { x: y } </style> b", "a b", ""},
      // NOTE: style contents have no escaped stretches: the first end tag ends them
      {"removed, a comment inside consumed whole", kNormal | kCleanStyles, 0,
       "<style><!-- </style> --></style>b", " --></style>b", ""},
      {"removed in a verbatim document", kCleanStyles, 0, "a<style>\nx\n</style>b", "ab", ""},
      {"kept with line breaks and comments", kRemoveComments, 0, "<style>\n  <!--\n p {}\n  -->\n</style>",
       "<style>\n  <!--\n p {}\n  -->\n</style>", ""},
      {"kept without normalising: the document's own mode", kCleanComments, 0, "<style>\n<!-- x -->\n</style>",
       "<style>\n<!-- x -->\n</style>", ""},
      {"a '<script' inside does not matter", kNormal, 0, "<style><!--<script></style>x", "<style><!--<script></style>x",
       ""},
      {"kept, words on either side", kNormal, 0, "a <style>p{}</style> b", "a <style>p{}</style> b", ""},
  });
}

// In SVG and MathML an element that closes itself has no contents; in HTML the '/' is nothing.
TEST(ScriptTag, SelfClosingInForeignContent) {
  // These sources show a wrong choice clearly: a self-closing script taken for an open one would
  // swallow the text up to the next "</script>", or to the end of the input.
  constexpr uint32_t kScriptsOut = kNormal | kCleanScripts;
  // Foreign content lasts until the outermost SVG ends. In the nested row the inner "</svg>"
  // leaves the outer one open, so the first "<script/>" is empty and "x" stays; after the outer
  // "</svg>" the second one is HTML and takes "y" with it. "<svg/>" opens nothing, and the '/' of
  // one tag must not carry over to the next.
  ExpectSpecialCases({
      {"SVG, removed", kScriptsOut, 0, "<svg><script href=\"a.js\"/><path/></svg>b", "<svg><path /></svg>b", ""},
      {"SVG, kept", kNormal, 0, "<svg><script href=\"a.js\"/><path/></svg>", "<svg><script href=\"a.js\" /><path /></svg>", ""},
      {"SVG, verbatim document", kCleanScripts, 0, "<svg><script href='a.js' /><rect/></svg>b", "<svg><rect/></svg>b", ""},
      {"MathML, style", kNormal | kCleanStyles, 0, "<math><style/><mi>x</mi></math>", "<math><mi>x</mi></math>", ""},
      {"SVG that closes itself", kScriptsOut, 0, "<svg/><script/>x</script>y", "<svg />y", ""},
      {"after the SVG element", kScriptsOut, 0, "<svg></svg><script/>x</script>y", "<svg></svg>y", ""},
      {"HTML", kScriptsOut, 0, "a<script src=a.js/>b</script>c", "ac", ""},
      {"a '/' ending an unquoted value", kScriptsOut, 0, "<svg><script href=a.js/>b</script>c</svg>", "<svg>c</svg>", ""},
      {"after a tag that closed itself", kScriptsOut, 0, "<svg><a href=x /><script>x</script>y</svg>",
       "<svg><a href=x />y</svg>", ""},
      {"nested and ended", kScriptsOut, 0, "<svg><svg></svg><script/>x</svg><script/>y</script>z",
       "<svg><svg></svg>x</svg>z", ""},
  });
}

}  // namespace
