// The base handler: optional end tags dropped by the row's flags and the aggressive bit, and the
// attributes that the cleaning options leave out.
#include "markup/tag_handler.h"

#include <gtest/gtest.h>

#include <cstring>

#include "markup/clean_flags.h"
#include "test_support/clean_string.h"

namespace {

constexpr uint32_t kNormal = kCleanNormalize;
constexpr uint32_t kEnds = kCleanNormalize | kCleanOptionalEnds;
constexpr uint32_t kAggressiveEnds = kEnds | kCleanAggressive;

TEST(TagHandler, OptionalEndTagsAreDropped) {
  ExpectCleanCases({
      // rows with only the block flag
      {"LI", kEnds, 0, "<LI>a</LI>", "<LI>a"},
      {"TR", kEnds, 0, "<TR>a</TR>", "<TR>a"},
      {"lower case", kEnds, 0, "<li>a</li>", "<li>a"},
      {"attributes go too", kEnds, 0, "<li>a</li x=\"1\">b", "<li>ab"},
      {"kept without the bit", kNormal, 0, "<LI>a</LI>", "<LI>a</LI>"},
      // guarded rows need the aggressive bit
      {"P stays", kEnds, 0, "<P>a</P>", "<P>a</P>"},
      {"TD stays", kEnds, 0, "<TD>a</TD>", "<TD>a</TD>"},
      {"P aggressive", kAggressiveEnds, 0, "<P>a</P>", "<P>a"},
      {"TD aggressive", kAggressiveEnds, 0, "<TD>a</TD>", "<TD>a"},
      {"aggressive alone drops nothing", kNormal | kCleanAggressive, 0, "<P>a</P>", "<P>a</P>"},
      // required, empty and unknown end tags stay
      {"A", kAggressiveEnds, 0, "<A>a</A>", "<A>a</A>"},
      {"DIV", kAggressiveEnds, 0, "<DIV>a</DIV>", "<DIV>a</DIV>"},
      {"BR", kAggressiveEnds, 0, "</BR>", "</BR>"},
      {"IMG", kAggressiveEnds, 0, "</IMG>", "</IMG>"},
      {"unknown", kAggressiveEnds, 0, "<FOO>a</FOO>", "<FOO>a</FOO>"},
      {"named '/'", kAggressiveEnds, 0, "</ LI>", "</ LI>"},
      // a dropped end tag takes no whitespace with it
      {"runs merge", kEnds, 0, "a  </li>  b", "a b"},
      {"line break kept", kEnds, kKeepLineBreaks, "a</li>\nb", "a\nb"},
      // the rule works in verbatim mode as well
      {"verbatim LI", kCleanOptionalEnds, 0, "a </LI> b", "a  b"},
      {"verbatim P", kCleanOptionalEnds, 0, "a </P> b", "a </P> b"},
  });
}

TEST(TagHandler, AttributesAreFilteredByTheOptions) {
  const std::string tag = "<p style=s Background=b class=c ID=i title=t>";
  const uint32_t kStyles = kNormal | kCleanStyles;
  const uint32_t kScripts = kNormal | kCleanScripts;
  ExpectCleanCases({
      {"nothing filtered", kNormal, 0, tag, tag},
      {"STYLE", kStyles, 0, tag, "<p Background=b class=c ID=i title=t>"},
      {"BACKGROUND", kNormal | kCleanImages, 0, tag, "<p style=s class=c ID=i title=t>"},
      {"scripts alone keep CLASS and ID", kScripts, 0, tag, tag},
      {"aggressive alone keeps CLASS and ID", kNormal | kCleanAggressive, 0, tag, tag},
      {"scripts, aggressive", kScripts | kCleanAggressive, 0, tag, "<p style=s Background=b title=t>"},
      {"styles, aggressive", kStyles | kCleanAggressive, 0, tag, "<p Background=b title=t>"},
      {"end tags too", kStyles, 0, "</p STYLE=x>", "</p>"},
      {"verbatim tags are not filtered", kCleanStyles | kCleanImages, 0, tag, tag},
  });
}

// Where every attribute is kept, tags are written without a look at each: the two must agree
// under every set of the options that drop attributes.
TEST(TagHandler, KeepingEveryAttributeAgreesWithEachAttributeKept) {
  const uint32_t kBits[] = {kCleanScripts, kCleanStyles, kCleanImages, kCleanAggressive};
  for (uint32_t set = 0; set < 16; ++set) {
    uint32_t clean = kNormal;
    for (int bit = 0; bit < 4; ++bit)
      if (set & (1u << bit)) clean |= kBits[bit];
    bool every = true;
    for (const char* name : {"STYLE", "background", "Class", "id", "TITLE", ""})
      every = every && cTagHandler::KeepsAttribute(clean, name, strlen(name));
    EXPECT_EQ(cTagHandler::KeepsEveryAttribute(clean), every) << "clean " << clean;
  }
}

}  // namespace
