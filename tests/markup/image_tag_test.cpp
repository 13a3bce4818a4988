// Images: the ALT fix with its report line, and images turned into bracketed text with the
// choice between ALT, TITLE and SRC, the brackets and the cut to the text buffer.
#include <gtest/gtest.h>

#include <string>

#include "markup/clean_flags.h"
#include "special_case_fixture.h"

namespace {

// Covers the two treatments of an IMG tag, which exclude each other. With kFixAlt in normal mode
// the tag stays, gains an empty ALT if it has none, and a report line names its SRC. With
// kCleanImages the whole tag is replaced by text, and then neither the fix nor the report happens,
// even if kFixAlt is set. Both depend on what was gathered from the attributes of that one tag.
constexpr uint32_t kNormal = kCleanNormalize;
constexpr uint32_t kImages = kCleanNormalize | kCleanImages;

// The attribute is added behind the existing ones, and any ALT prevents it, even one without a
// value. The report takes the first SRC as it was stored, quotes included, or a placeholder if
// there is none.
TEST(ImageTag, AltFix) {
  ExpectSpecialCases({
      {"fixed with its SRC", kNormal, kFixAlt, "<img src=a.gif>", "<img src=a.gif ALT=\"\">",
       "\tFIX: Added ALT=\"\" for <IMG SRC=a.gif>\n"},
      {"without SRC", kNormal, kFixAlt, "<IMG WIDTH=3>", "<IMG WIDTH=3 ALT=\"\">",
       "\tFIX: Added ALT=\"\" for <IMG SRC=<no SRC>>\n"},
      {"the first SRC is reported, quotes as stored", kNormal, kFixAlt, "<img src=\"a b.gif\" src=c.gif>",
       "<img src=\"a b.gif\" src=c.gif ALT=\"\">", "\tFIX: Added ALT=\"\" for <IMG SRC=\"a b.gif\">\n"},
      {"an ALT is kept", kNormal, kFixAlt, "<img alt=x src=a.gif>", "<img alt=x src=a.gif>", ""},
      {"an empty ALT counts", kNormal, kFixAlt, "<img src=a.gif alt>", "<img src=a.gif alt>", ""},
      {"an ALT in any case counts", kNormal, kFixAlt, "<img Alt=\"\" src=a.gif>", "<img Alt=\"\" src=a.gif>", ""},
      {"no fix without the bit, and no warning", kNormal, kFixTarget, "<img src=a.gif>", "<img src=a.gif>", ""},
      {"end tag", kNormal, kFixAlt, "</img>", "</img>", ""},
      {"verbatim document", 0, kFixAlt, "<img src=a.gif>", "<img src=a.gif>", ""},
      {"inside an XMP section", kNormal, kFixAlt, "<xmp><img src=a.gif></xmp>", "<xmp><img src=a.gif></xmp>", ""},
      // each tag's handler starts afresh, though made where the last one was
      {"an ALT and a SRC count for their own image only", kNormal, kFixAlt, "<img alt=x src=a.gif><img>",
       "<img alt=x src=a.gif><img ALT=\"\">", "\tFIX: Added ALT=\"\" for <IMG SRC=<no SRC>>\n"},
  });
}

TEST(ImageTag, SrcWithoutCopyIsReportedAsMissing) {
  // The size is that of "a.gif" with its terminating zero, 5 + 1. "bb.gif" needs 7, so its copy
  // succeeds; keep the two names different in length.
  cFailingCopies failing(6);  // the copy of "a.gif"
  // A failed copy costs only the name in the report: the tag is still written in full and fixed.
  // As nothing was stored for the first SRC, the next one takes its place.
  ExpectSpecialCases({
      {"no SRC", kNormal, kFixAlt, "<img src=a.gif>", "<img src=a.gif ALT=\"\">",
       "\tFIX: Added ALT=\"\" for <IMG SRC=<no SRC>>\n"},
      {"a later SRC is taken", kNormal, kFixAlt, "<img src=a.gif src=bb.gif>", "<img src=a.gif src=bb.gif ALT=\"\">",
       "\tFIX: Added ALT=\"\" for <IMG SRC=bb.gif>\n"},
  });
}

// ALT goes before TITLE and TITLE before SRC, with IMAGE as the last resort. Here the first ALT
// wins, unlike in an AREA, where the last one does. An ALT without a value is passed over, but a
// quoted empty one counts and gives "[]".
TEST(ImageTag, ImagesBecomeText) {
  std::string longAlt(300, 'x');
  // Each bracket is added only where it is missing, so "[x" and "x]" both give "[x]". The cut
  // applies to the text before that: 300 characters shrink to 253, and the brackets make 255.
  ExpectSpecialCases({
      // which attribute gives the text
      {"ALT over SRC", kImages, 0, "<img src=a.gif alt=Logo>", "[Logo]", ""},
      {"SRC alone", kImages, 0, "<img src=a.gif>", "[a.gif]", ""},
      {"nothing", kImages, 0, "<img width=3>", "[IMAGE]", ""},
      {"TITLE over SRC", kImages, 0, "<img src=a.gif title=T>", "[T]", ""},
      {"ALT over TITLE wherever they stand", kImages, 0, "<img alt=A title=T src=a.gif>", "[A]", ""},
      {"the first ALT wins", kImages, 0, "<img alt=A alt=B>", "[A]", ""},
      {"the first SRC wins", kImages, 0, "<img src=a src=b>", "[a]", ""},
      {"empty values are ignored", kImages, 0, "<img alt src=a.gif>", "[a.gif]", ""},
      {"attribute names in any case", kImages, 0, "<IMG SRC=a.gif ALT=Logo>", "[Logo]", ""},
      // quotes and brackets
      {"quotes removed", kImages, 0, "<img alt=\"a logo\">", "[a logo]", ""},
      {"single quotes removed", kImages, 0, "<img alt='a logo'>", "[a logo]", ""},
      {"empty quoted ALT", kImages, 0, "<img alt=\"\" src=a.gif>", "[]", ""},
      {"already in brackets", kImages, 0, "<img alt=\"[x]\">", "[x]", ""},
      {"opening bracket only", kImages, 0, "<img alt=[x>", "[x]", ""},
      {"closing bracket only", kImages, 0, "<img alt=x]>", "[x]", ""},
      {"cut to 253 characters", kImages, 0, "<img alt=" + longAlt + ">", "[" + std::string(253, 'x') + "]", ""},
      // where the text goes
      {"whitespace before it stays one blank", kImages, 0, "a  <img>  b", "a [IMAGE] b", ""},
      {"no ALT fix and no report", kImages, kFixAlt, "<img src=a.gif>", "[a.gif]", ""},
      {"in a verbatim document", kCleanImages, 0, "x <IMG SRC=\"a.gif\">\n", "x [a.gif]\n", ""},
      {"inside a PRE section", kImages, 0, "<pre> <img alt=A> </pre>", "<pre> [A] </pre>", ""},
      {"no image inside a removed SCRIPT", kImages | kCleanScripts, 0, "<script><img alt=A></script>", "", ""},
      {"tag cut off by the end", kImages, 0, "<img alt=A", "[A]", ""},
  });
}

}  // namespace
