// Links to http: pages: the TARGET fix and the warning, the value test on the stored HREF, the
// modes in which neither happens, and an HREF whose copy cannot be made.
#include <gtest/gtest.h>

#include "markup/clean_flags.h"
#include "special_case_fixture.h"

namespace {

constexpr uint32_t kNormal = kCleanNormalize;
constexpr uint32_t kUnquote = kCleanNormalize | kCleanUnquote;
const char* const kWarning = "\tWARNING: <A HREF=http://x.example/> does not have a TARGET\n";
const char* const kFix = "\tFIX: Added TARGET=\"_blank\" for <A HREF=http://x.example/>\n";

TEST(AnchorTag, TargetFixAndWarning) {
  ExpectSpecialCases({
      // an unquoted http: address without TARGET
      {"fixed", kNormal, kFixTarget, "<a href=http://x.example/>x</a>",
       "<a href=http://x.example/ TARGET=\"_blank\">x</a>", kFix},
      {"warned", kNormal, 0, "<a href=http://x.example/>x</a>", "<a href=http://x.example/>x</a>", kWarning},
      {"alt fix alone only warns", kNormal, kFixAlt, "<A HREF=http://x.example/>", "<A HREF=http://x.example/>",
       kWarning},
      {"other attributes stay in place", kNormal, kFixTarget, "<A NAME=n HREF=http://x.example/ ID=i>",
       "<A NAME=n HREF=http://x.example/ ID=i TARGET=\"_blank\">",
       kFix},
      // the scheme test, case-insensitive, on the value as stored
      {"upper-case scheme", kNormal, 0, "<a href=HTTP:y>", "<a href=HTTP:y>",
       "\tWARNING: <A HREF=HTTP:y> does not have a TARGET\n"},
      {"mixed-case attribute and scheme", kNormal, 0, "<a HrEf=Http:y>", "<a HrEf=Http:y>",
       "\tWARNING: <A HREF=Http:y> does not have a TARGET\n"},
      {"https is not http:", kNormal, kFixTarget, "<a href=https://x>", "<a href=https://x>", ""},
      {"relative link", kNormal, kFixTarget, "<a href=index.htm>", "<a href=index.htm>", ""},
      {"quoted value kept quoted", kNormal, kFixTarget, "<a href=\"http://x.example/\">",
       "<a href=\"http://x.example/\">", ""},
      {"quoted value unquoted", kUnquote, kFixTarget, "<a href=\"http://x.example/\">",
       "<a href=http://x.example/ TARGET=\"_blank\">", kFix},
      {"value with '&' keeps its quotes", kUnquote, kFixTarget, "<a href=\"http://x/?a&b\">",
       "<a href=\"http://x/?a&b\">", ""},
      {"the last HREF decides", kNormal, kFixTarget, "<a href=http://x href=y>", "<a href=http://x href=y>", ""},
      {"the last HREF is reported", kNormal, 0, "<a href=y href=http://x.example/>",
       "<a href=y href=http://x.example/>", kWarning},
      // a TARGET of any kind counts
      {"target present", kNormal, kFixTarget, "<a target=_top href=http://x>", "<a target=_top href=http://x>", ""},
      {"empty target", kNormal, 0, "<a href=http://x target>", "<a href=http://x target>", ""},
      // tags that are never fixed or reported
      {"end tag", kNormal, kFixTarget, "</a href=http://x>", "</a href=http://x>", ""},
      {"verbatim document", 0, kFixTarget, "<a href=http://x>", "<a href=http://x>", ""},
      {"inside a PRE section", kNormal, 0, "<pre><a href=http://x></pre>", "<pre><a href=http://x></pre>", ""},
      {"each link reported", kNormal, 0, "<a href=http://x.example/><a href=http://x.example/>",
       "<a href=http://x.example/><a href=http://x.example/>", std::string(kWarning) + kWarning},
      // each tag's handler starts afresh, though made where the last one was
      {"a TARGET counts for its own link only", kNormal, kFixTarget,
       "<a target=_top href=http://x.example/></a><a href=http://x.example/>",
       "<a target=_top href=http://x.example/></a><a href=http://x.example/ TARGET=\"_blank\">", kFix},
  });
}

TEST(AnchorTag, HrefWithoutCopyCountsAsAbsent) {
  // "http://x.example/" is 17 characters; its copy needs 18 bytes.
  cFailingCopies failing(18);
  ExpectSpecialCases({
      {"no fix", kNormal, kFixTarget, "<a href=http://x.example/>", "<a href=http://x.example/>", ""},
      {"no warning", kNormal, 0, "<a href=http://x.example/>", "<a href=http://x.example/>", ""},
      {"an earlier copy is not used", kNormal, kFixTarget, "<a href=http://y href=http://x.example/>",
       "<a href=http://y href=http://x.example/>", ""},
  });
}

}  // namespace
