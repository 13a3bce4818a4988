// Pages with scripts and styles through the real tool: their contents come through as they stand
// when kept and vanish whole with their tags when removed, and the words around them stay apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/page_cases.h"

namespace {

using walk_e2e::PageCase;

// The C++ literal spells <\/script>, which is no end tag, so the script runs to the real one.
// Under /Z the line breaks between the elements go, while those inside the script and both blanks
// of "a  b" stay.
const std::string kStrings =
    "<p>a</p>\n<script>\nif (typeof s===\"undefined\" && x <= pos.right) w(\"a  b\", \"<\\/script>\");\n</script>\n"
    "<p>b</p>\n";
// Read as a tag, "<b) go();</script>" would swallow the end tag. The second script shows that a
// removal stops at the nearest end, since "two" must survive.
const std::string kLessThan =
    "<p>one</p><script>if (a<b) go();</script><p>two</p><script>x();</script><p>three</p>";
// The string splits its end tag into "<" and "/script>", so the first whole </script> is the
// element's own.
const std::string kCdata =
    "<script>/*<![CDATA[*/ if(a) w(\"<script src=f.js><\"+\"/script>\"); /*]]>*/</script><p>after</p>";
// /ZI must leave this image alone, because script contents are not markup.
const std::string kImageInString = "<p>a</p><script>var s=\"<img alt=\\\"x\\\">\";</script><p>b</p>";
const std::string kListInString = "<script>var h=\"<ul><li>x</li></ul>\";</script>";
// The script is the whole page, so /ZS must leave nothing at all.
const std::string kStyleInString = "<script>var h=\"<style>.a{}</style><img src=x.png>\"</script>";
// /ZY takes the real STYLE and not the quoted one; /ZS takes the script with its string and leaves
// the real STYLE.
const std::string kStyles = "<script>var s=\"<style>a{}<\\/style>\";</script><p>b</p><style>p{}</style><p>c</p>";
// Removal leaves a blank on either side of the gap; /ZBS must make them one, giving "x y" and not
// "xy".
const std::string kInsideText = "<p>x <script>f()</script> y</p>";
// After <!-- an inner <script makes the first </script> close that inner one, so the element runs
// on to the second.
const std::string kWrapped =
    "<script><!--\nif (a) document.write(\"<script src=x.js></script>\");\n// --></script><p>after</p>";
// With no inner <script, the first </script> ends the element even inside the comment, and the
// rest is page text that /ZS leaves.
const std::string kWrappedWithoutScript = "<script><!-- document.write(\"</script>\"); --></script>x";
// Without an end tag the script reaches the end of the page, so /ZS takes <p>b</p> with it.
const std::string kNoEndTag = "<p>a</p><script>var x = 1 <p>b</p>";
const std::string kCases = "<SCRIPT>a()</SCRIPT><Style>p{}</sTyLe>x";
// The blank does not stop this from being an end tag; /Z drops it.
const std::string kBlankEnd = "<script>a()</script ><p>x</p>";
const std::string kSlashEnd = "<script>a()</script/>x";

// Each row holds a label, the switches, the page and the expected bytes. Where the page constant
// stands twice, the output must equal the input.
const std::vector<PageCase> kPageCases = {
    // scripts kept by the default set come through whole
    {"operators and strings, /Z", "/Z", kStrings,
     "<p>a</p><script>\nif (typeof s===\"undefined\" && x <= pos.right) w(\"a  b\", \"<\\/script>\");\n</script>"
     "<p>b</p>"},
    {"operators and strings, /ZS", "/ZS", kStrings, "<p>a</p>\n\n<p>b</p>\n"},
    // a '<' in a script
    {"a '<' in a script, /Z", "/Z", kLessThan, kLessThan},
    {"a '<' in a script, /ZS", "/ZS", kLessThan, "<p>one</p><p>two</p><p>three</p>"},
    {"a '<' in a script, /ZZ", "/ZZ", kLessThan, "<p>one</p><p>two</p><p>three</p>"},
    // a script that writes a script
    {"CDATA and a written script, /Z", "/Z", kCdata, kCdata},
    {"CDATA and a written script, /ZS", "/ZS", kCdata, "<p>after</p>"},
    // markup in a script's strings
    {"an image in a string, /ZI", "/ZI", kImageInString, kImageInString},
    {"an image in a string, /ZZ", "/ZZ", kImageInString, "<p>a</p><p>b</p>"},
    {"a list in a string, /ZE", "/ZE", kListInString, kListInString},
    {"a list in a string, /Z", "/Z", kListInString, kListInString},
    {"a style in a string, /ZI", "/ZI", kStyleInString, kStyleInString},
    {"a style in a string, /ZS", "/ZS", kStyleInString, ""},
    {"styles, /ZY", "/ZY", kStyles, "<script>var s=\"<style>a{}<\\/style>\";</script><p>b</p><p>c</p>"},
    {"styles, /ZS", "/ZS", kStyles, "<p>b</p><style>p{}</style><p>c</p>"},
    {"styles, /Z", "/Z", kStyles, kStyles},
    // the words around a script stay apart
    {"inside text, /ZB", "/ZB", kInsideText, kInsideText},
    {"inside text, /ZBS", "/ZBS", kInsideText, "<p>x y</p>"},
    // scripts wrapped in a comment
    {"wrapped, /Z", "/Z", kWrapped, kWrapped},
    {"wrapped, /ZS", "/ZS", kWrapped, "<p>after</p>"},
    {"wrapped without a script inside, /Z", "/Z", kWrappedWithoutScript, kWrappedWithoutScript},
    {"wrapped without a script inside, /ZS", "/ZS", kWrappedWithoutScript, "\"); --></script>x"},
    // end tags
    {"no end tag, /Z", "/Z", kNoEndTag, kNoEndTag},
    {"no end tag, /ZS", "/ZS", kNoEndTag, "<p>a</p>"},
    {"upper and mixed case, /Z", "/Z", kCases, kCases},
    {"upper and mixed case, /ZSY", "/ZSY", kCases, "x"},
    {"a blank after the name, /Z", "/Z", kBlankEnd, "<script>a()</script><p>x</p>"},
    {"a blank after the name, /ZS", "/ZS", kBlankEnd, "<p>x</p>"},
    {"a blank after the name, no switches", "", kBlankEnd, kBlankEnd},
    {"a '/' after the name, /Z", "/Z", kSlashEnd, "<script>a()</script />x"},
    {"a '/' after the name, /ZS", "/ZS", kSlashEnd, "x"},
    {"a '/' after the name, no switches", "", kSlashEnd, kSlashEnd},
};

using ScriptStyle = walk_e2e::PageCases;

TEST_F(ScriptStyle, PagesComeThroughAsBrowsersReadThem) { ExpectPages(kPageCases); }

}  // namespace
