// PRE and LISTING sections: content copied as it stands up to the section's own end tag,
// the tags inside still handled, and the section kept inside removed elements.
#include <gtest/gtest.h>

#include "markup/clean_flags.h"
#include "special_case_fixture.h"

namespace {

constexpr uint32_t kNormal = kCleanNormalize;

TEST(VerbatimTag, Sections) {
  ExpectSpecialCases({
      {"line breaks and blanks kept", kNormal, 0, "a  <pre>\n  x  y\n\n</pre>  b", "a<pre>\n  x  y\n\n</pre>b", ""},
      {"start tag normalised, content not", kNormal, 0, "<PRE  class = x >  <b  id = y >  </PRE>",
       "<PRE class=x>  <b  id = y >  </PRE>", ""},
      {"ends only at its own end tag", kNormal, 0, "<pre> </xmp> x </pre>  y", "<pre> </xmp> x </pre>y", ""},
      {"lower-case end tag", kNormal, 0, "<PRE> x </pre> y", "<PRE> x </pre>y", ""},
      {"XMP", kNormal, 0, "<xmp> <i> </xmp>", "<xmp> <i> </xmp>", ""},
      {"LISTING", kNormal, 0, "<listing>\n a  b\n</listing>  c", "<listing>\n a  b\n</listing>c", ""},
      {"nested sections", kNormal, 0, "<pre> <xmp> a </pre> b </xmp> c </pre>  d",
       "<pre> <xmp> a </pre> b </xmp> c </pre>d", ""},
      {"a '<' before a blank is text", kNormal, 0, "<pre>a < b</pre>  c", "<pre>a < b</pre>c", ""},
      {"end of input inside it", kNormal, 0, "<pre> a\n", "<pre> a\n", ""},
      // the handlers of the tags inside
      {"comment removed inside", kNormal | kCleanComments, 0, "<pre> a <!-- x --> b </pre>", "<pre> a  b </pre>", ""},
      {"optional end tag dropped inside", kNormal | kCleanOptionalEnds, 0, "<pre><li>a</li></pre>",
       "<pre><li>a</pre>", ""},
      {"span removed inside", kNormal | kCleanSpans, 0, "<pre><span a>x</span></pre>", "<pre>x</pre>", ""},
      {"no attribute filter inside", kNormal | kCleanStyles, 0, "<pre><b style=x></pre>", "<pre><b style=x></pre>", ""},
      // inside removed elements the content and end tag are still written, the start tag not;
      // a script's contents are raw text, with no PRE section in them
      {"inside a removed SCRIPT", kNormal | kCleanScripts, 0, "a<script>x<pre> p  q </pre>y</script>b", "ab", ""},
      {"inside a removed COMMENT element", kNormal | kCleanComments, 0, "<comment>x<xmp>\n y\n</xmp>z</comment>",
       "\n y\n</xmp>", ""},
      {"in a verbatim document", 0, 0, "<pre>\n a </pre>\n", "<pre>\n a </pre>\n", ""},
  });
}

}  // namespace
