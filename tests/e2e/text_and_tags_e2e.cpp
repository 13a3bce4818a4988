// Pages whose tags, comments and text-only elements hold what looks like markup, through the
// real tool: each input of the fault list of the text elements and tag ends, kept and removed
// where the switches differ, with the bytes the cleaned page must have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/page_cases.h"

namespace {

using walk_e2e::PageCase;

// a removed SCRIPT, STYLE or SPAN ends its tags outside quoted values
const std::string kScriptTitle = "<p>a<script title=\"a><!--<script>\">x</script>b</p>";
// An end tag may carry attributes too. Ended at the quoted '>', it would leave "> before the b.
const std::string kEndTagValue = "<p>a<script>x</script x=\">\">b</p>";
// /ZZ drops both SPAN tags but keeps the t between them; stopping at the first '>' would leave y">
// in the text.
const std::string kSpanTitle = "<p><span title=\"x>y\">t</span></p>";
// Single quotes hide a '>' just as double ones do.
const std::string kStyleTitle = "<p>a<style title='x>y'>p{}</style>b</p>";
// in SVG a script that closes itself has no contents
const std::string kSvgScript = "<svg><script href=\"a.js\"/><path d=\"M0\"/></svg><p>rest</p>";
// Read as an HTML start tag, <style/> would wait for an end tag that never comes and take the rest
// of the page along. /ZY leaves the MathML script, /ZSY takes it too, and /Z keeps all three, with
// a blank before each slash.
const std::string kForeignStyles =
    "<math><style/><mi>x</mi></math><p>a</p><svg><style/><path/></svg><math><script/><mi>y</mi></math>";
// a '<' that begins no tag is text
const std::string kLessThanText = "I <3 it, a <= b";
// No '>' follows, so a search for the tag's end would run off the page; the last characters must
// still be written.
const std::string kLessThanAtEnd = "<p>x < y";
// The page ends inside a quoted value. The unfinished tag is written as it stands, not dropped or
// completed.
const std::string kCutTag = "<p>x <b class=\"y";

// comments end where browsers end them
const std::string kEmptyComment = "<p>one</p><!--><p>two</p><!-- x --><p>three</p>";
// With no end in sight the comment reaches the end of the page, so /ZC removes <p>d as well and
// leaves <p>c.
const std::string kCommentToTheEnd = "<p>c<!-- cut <p>d";
// <!---> is already complete, so b is text; --!> ends the second comment, so c is text; "-- >"
// ends nothing, so d goes with the third. That leaves abce.
const std::string kCommentEnds = "<p>a<!--->b<!-- x --!>c<!-- y -- >d-->e</p>";

// elements whose contents browsers read as text
const std::string kCodeField = "<form><textarea name=c>\n  if (a) {\n    b();\n  }\n</textarea></form>";
// Comment, image, span and the stray </li> are all the field's text, so even the switches that
// remove such markup elsewhere must pass them by.
const std::string kFieldMarkup = "<textarea>a <!-- b --> c <img src=\"x.png\"> <span>d</span> </li></textarea>";
const std::string kTitleImage = "<title>Use <img src=\"a.png\"> tags <!-- x --></title>";
// A title's markup is text, but its whitespace is not preformatted as a TEXTAREA's is: /ZB folds
// each run to one blank and drops those at both ends.
const std::string kTitleSpaces = "<title>\n  Use  the\n  tool\n</title>";
// The line breaks and the two blanks before </li> must survive along with the markup.
const std::string kXmp = "<xmp>\n<!-- x --> <b>bold</b>  </li>\n</xmp>";
// Nothing ends PLAINTEXT: its apparent end tag, the comment after it and the last line break are
// all still text.
const std::string kPlaintext = "<plaintext>\na  <b>b</b>\n</plaintext>\n<!-- c -->\n";
// There is no markup inside; what is at stake is the line breaks and indents, which /ZB must not
// fold.
const std::string kListing = "<listing>\n a  b\n  c\n</listing>";

// an event handler's line breaks end its line comments
const std::string kUpperHandler = "<body ONLOAD=\"a()\nb()\" Title=\"x\ny\">";
// Folded to a blank, the break in onclick would pull stop() into the // comment and it would never
// run. The title's break has no such role and becomes a blank.
const std::string kHandler = "<button onclick=\"go(); // run\nstop()\" title=\"a\nb\">x</button>";

// two image maps that become links
const std::string kMaps = "<p><map name=a><area href=1.htm alt=One></map>\n<map name=b><area href=2.htm alt=Two></map></p>";

// Kept does not always mean unchanged: /Z rewrites the SVG tags, so href="a.js" loses its quotes,
// while a title holding '>' keeps them. In the map rows the break between the maps becomes a blank
// under /ZBI, because links are words in the text, but goes entirely under /ZB, where the maps
// stay maps.
const std::vector<PageCase> kTagCases = {
    {"a script's title holding '>', removed", "/ZS", kScriptTitle, "<p>ab</p>"},
    {"a script's title holding '>', kept", "/Z", kScriptTitle, kScriptTitle},
    {"a script's end tag holding '>', removed", "/ZS", kEndTagValue, "<p>ab</p>"},
    {"a script's end tag holding '>', kept", "", kEndTagValue, kEndTagValue},
    {"a span's title holding '>', removed", "/ZZ", kSpanTitle, "<p>t</p>"},
    {"a span's title holding '>', kept", "/Z", kSpanTitle, kSpanTitle},
    {"a style's title holding '>', removed", "/ZY", kStyleTitle, "<p>ab</p>"},
    {"an SVG script closing itself, removed", "/ZS", kSvgScript, "<svg><path d=\"M0\"/></svg><p>rest</p>"},
    {"an SVG script closing itself, kept", "/Z", kSvgScript, "<svg><script href=a.js /><path d=M0 /></svg><p>rest</p>"},
    {"MathML and SVG styles and a MathML script closing themselves, /ZY", "/ZY", kForeignStyles,
     "<math><mi>x</mi></math><p>a</p><svg><path/></svg><math><script/><mi>y</mi></math>"},
    {"MathML and SVG styles and a MathML script closing themselves, /ZSY", "/ZSY", kForeignStyles,
     "<math><mi>x</mi></math><p>a</p><svg><path/></svg><math><mi>y</mi></math>"},
    {"MathML and SVG styles and a MathML script closing themselves, /Z", "/Z", kForeignStyles,
     "<math><style /><mi>x</mi></math><p>a</p><svg><style /><path /></svg>"
     "<math><script /><mi>y</mi></math>"},
    {"'<3' and '<=' under B", "/ZB", kLessThanText, kLessThanText},
    {"'<3' and '<=' under /Z", "/Z", kLessThanText, kLessThanText},
    {"a '<' at the end, no switches", "", kLessThanAtEnd, kLessThanAtEnd},
    {"a '<' at the end, /Z", "/Z", kLessThanAtEnd, kLessThanAtEnd},
    {"a tag cut short, no switches", "", kCutTag, kCutTag},
    {"a tag cut short, /Z", "/Z", kCutTag, kCutTag},
    {"'<!-->' removed", "/Z", kEmptyComment, "<p>one</p><p>two</p><p>three</p>"},
    {"'<!-->' kept", "", kEmptyComment, kEmptyComment},
    {"'<!--->', '--!>' and '-- >', removed", "/ZC", kCommentEnds, "<p>abce</p>"},
    {"'<!--->', '--!>' and '-- >', kept", "/ZB", kCommentEnds, kCommentEnds},
    {"a comment cut by the end, removed", "/ZC", kCommentToTheEnd, "<p>c"},
    {"a comment cut by the end, kept", "", kCommentToTheEnd, kCommentToTheEnd},
    {"a code sample in a field, /Z", "/Z", kCodeField, kCodeField},
    {"markup in a field, /ZZ", "/ZZ", kFieldMarkup, kFieldMarkup},
    {"markup in a field, /ZCESI", "/ZCESI", kFieldMarkup, kFieldMarkup},
    {"an image and a comment in a title, /ZZ", "/ZZ", kTitleImage, kTitleImage},
    {"a title's whitespace, /ZB", "/ZB", kTitleSpaces, "<title>Use the tool</title>"},
    {"XMP, /Z", "/Z", kXmp, kXmp},
    {"XMP, /ZZ", "/ZZ", kXmp, kXmp},
    {"PLAINTEXT, /ZE", "/ZE", kPlaintext, kPlaintext},
    {"PLAINTEXT, /ZZ", "/ZZ", kPlaintext, kPlaintext},
    {"LISTING, /ZB", "/ZB", kListing, kListing},
    {"an event handler's line break, /ZB", "/ZB", kHandler,
     "<button onclick=\"go(); // run\nstop()\" title=\"a b\">x</button>"},
    {"an upper-case event handler's line break, /ZB", "/ZB", kUpperHandler,
     "<body ONLOAD=\"a()\nb()\" Title=\"x y\">"},
    {"an event handler's line break, no switches", "", kHandler, kHandler},
    {"two image maps, /ZBI", "/ZBI", kMaps, "<p><A HREF=1.htm>[One]</A> <A HREF=2.htm>[Two]</A></p>"},
    {"two image maps, /ZI", "/ZI", kMaps, "<p><A HREF=1.htm>[One]</A>\n<A HREF=2.htm>[Two]</A></p>"},
    {"two image maps, /ZB", "/ZB", kMaps, "<p><map name=a><area href=1.htm alt=One></map><map name=b><area href=2.htm alt=Two></map></p>"},
};

using TextAndTags = walk_e2e::PageCases;

// The fixture is an alias of the shared PageCases, which gives these pages a suite name of their
// own; a new case needs just a row in the table.
TEST_F(TextAndTags, PagesComeThroughAsBrowsersReadThem) { ExpectPages(kTagCases); }

}  // namespace
