// The table of element names: its rows, their order and flags, the handler class each row makes,
// the case-insensitive lookup and handler creation.
#include "markup/tag_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "markup/special_tags.h"
#include "markup/tag_handler.h"
#include "test_support/tag_rows.h"

namespace {

// The rows by their flags, as groups of names; a name may carry its factory after a colon.
struct FlagGroup {
  // Compared whole, not bit by bit, so a row with one bit too many fails as well as a row with one
  // missing.
  uint32_t flags;
  // Blanks separate the words. Adjacent literals are joined by the compiler, so a literal that
  // continues on the next line must end in a blank: without it "I " and "IFRAME" would become the
  // single name "IIFRAME".
  const char* names;
};
const FlagGroup kGroups[] = {
    {0x1, "BGSOUND BODY COLGROUP DD DT HEAD HTML LI OPTION PLAINTEXT:plaintext TBODY TFOOT TH THEAD TR"},
    {0x2, "!:declaration !--:comment ![:marked ?:processing AREA:area BASEFONT IMG:image INPUT KEYGEN SPACER WBR"},
    {0x3, "BASE BR COL FRAME HR ISINDEX LINK META PARAM"},
    {0x4, "A:anchor ABBR ACRONYM APPLET B BDO BIG BLINK CITE CODE COMMENT:comment DEL DFN EM EMBED FONT I "
          "IFRAME ILAYER INS KBD LABEL MATH:foreign NOBR OBJECT Q S SAMP SERVER SMALL SPAN:span STRIKE STRONG "
          "SUB SUP SVG:foreign TT U VAR"},
    {0x5, "ADDRESS BLOCKQUOTE BUTTON CAPTION CENTER DIR DIV DL FIELDSET FORM FRAMESET H1 H2 H3 H4 H5 H6 "
          "LAYER LEGEND LISTING:verbatim MAP:map MARQUEE MENU MULTICOL NOEMBED NOFRAMES NOLAYER NOSCRIPT OL OPTGROUP "
          "PRE:verbatim SCRIPT:script SELECT STYLE:style TABLE TEXTAREA:textarea TITLE:title UL XMP:xmp"},
    {0x9, "P TD"},
};

TagHandlerFactory FactoryNamed(const std::string& name) {
  struct Named {
    const char* name;
    TagHandlerFactory factory;
  } factories[] = {
      {"", NewTagHandler},           {"anchor", NewAnchorTag},   {"image", NewImageTag},
      {"map", NewMapTag},            {"area", NewAreaTag},       {"comment", NewCommentTag},
      {"declaration", NewDeclarationTag}, {"marked", NewMarkedSectionTag}, {"processing", NewProcessingTag},
      {"verbatim", NewVerbatimTag},  {"script", NewScriptTag},   {"span", NewSpanTag},
      {"style", NewStyleTag},        {"foreign", NewForeignTag}, {"textarea", NewTextareaTag},
      {"title", NewTitleTag},        {"xmp", NewXmpTag},         {"plaintext", NewPlaintextTag},
  };
  for (const Named& f : factories)
    if (name == f.name) return f.factory;
  ADD_FAILURE() << "no factory " << name;
  return nullptr;
}

std::string Lower(std::string s) {
  // The cast matters for bytes from 0x80 up: where char is signed they would reach tolower as
  // negative values, which is undefined.
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(TagTable, RowsHaveTheirGroupsFlagsAndFactories) {
  std::set<std::string> seen;
  for (const FlagGroup& group : kGroups) {
    std::istringstream words(group.names);
    for (std::string word; words >> word;) {
      std::string name = word.substr(0, word.find(':'));
      std::string factory = word.find(':') == std::string::npos ? "" : word.substr(word.find(':') + 1);
      seen.insert(name);
      const TagInfo* row = RowNamed(name);
      ASSERT_NE(row, nullptr) << name;
      EXPECT_STREQ(row->name, name.c_str());
      EXPECT_EQ(row->flags & ~kTagPlainFlags, group.flags) << name;
      EXPECT_EQ(row->factory, FactoryNamed(factory)) << name;
    }
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kTagTableCount));
}

// The rows whose tags the engine writes without their handler are those of the base class, the
// end tags of A, and SPAN while SPAN tags stay: every other class writes something else.
TEST(TagTable, PlainFlagsFollowTheHandlerClass) {
  const uint32_t kEvery = 0xFFFFFFFF;
  const uint32_t kSpansStay = kCleanNormalize;
  for (const TagInfo* row = TagTable; row <= TagTable + kTagTableCount; ++row) {
    if (row == TagTable + kTagTableCount) row = &DefaultTagInfo;
    bool base = row->factory == NewTagHandler, anchor = row->factory == NewAnchorTag, span = row->factory == NewSpanTag;
    EXPECT_EQ(WritesAsBaseHandler(*row, kSpansStay, false), base || span) << row->name;
    EXPECT_EQ(WritesAsBaseHandler(*row, kSpansStay, true), base || anchor || span) << row->name;
    EXPECT_EQ(WritesAsBaseHandler(*row, kEvery, false), base) << row->name;
    EXPECT_EQ(WritesAsBaseHandler(*row, kEvery, true), base || anchor) << row->name;
    EXPECT_EQ(WritesAsBaseHandler(*row, kCleanSpans, true), base || anchor) << row->name;
    EXPECT_EQ(WritesAsBaseHandler(*row, kCleanStyles | kCleanAggressive, false), base) << row->name;
    EXPECT_EQ(WritesAsBaseHandler(*row, kCleanStyles, false), base || span) << row->name;
    if (row == &DefaultTagInfo) break;
  }
}

TEST(TagTable, RowsAscendCaseInsensitively) {
  EXPECT_EQ(kTagTableCount, 115);
  EXPECT_STREQ(TagTable[0].name, "!");
  EXPECT_STREQ(TagTable[3].name, "?");
  EXPECT_STREQ(TagTable[kTagTableCount - 1].name, "XMP");
  for (int i = 1; i < kTagTableCount; ++i) {
    EXPECT_LT(CompareTagNames(TagTable[i - 1].name, TagTable[i].name), 0) << TagTable[i].name;
    EXPECT_LT(Lower(TagTable[i - 1].name), Lower(TagTable[i].name)) << TagTable[i].name;
  }
}

TEST(TagTable, LookupFoldsOnlyAsciiLetters) {
  for (int i = 0; i < kTagTableCount; ++i) {
    EXPECT_EQ(RowNamed(TagTable[i].name), &TagTable[i]);
    EXPECT_EQ(RowNamed(Lower(TagTable[i].name)), &TagTable[i]);
  }
  for (const char* missing : {"", "!-", "AA", "H7", "FOO", "XMPP", "IMG ", "\xC9M", "[", "zzz"})
    EXPECT_EQ(RowNamed(missing), nullptr) << missing;
  // Names that the lookup's hash gives a row's slot ("D" FRAMESET's, "H" TT's), one that
  // differs from a row's name only after its first eight characters, and names that differ from
  // a row's only in the case bit of a byte that is no letter ("H1", "![", "!--"), which the hash
  // does not tell apart.
  for (const char* missing : {"D", "H", "G", "AAC", "BLOCKQUOTX", "H\x11", "h\x11", "!{", "\x01\r\r"})
    EXPECT_EQ(RowNamed(missing), nullptr) << missing;
  // Letters fold to lower case, so '[' and '_' sort before every letter of either case.
  EXPECT_LT(CompareTagNames("[", "A"), 0);
  EXPECT_LT(CompareTagNames("_", "a"), 0);
  EXPECT_NE(CompareTagNames("\xE4", "\xC4"), 0);  // only A-Z are folded
  EXPECT_GT(CompareTagNames("\xE4", "z"), 0);      // bytes compare unsigned
}

TEST(TagTable, HandlersKeepTheNameAsRead) {
  struct Case {
    const char* nameAsRead;
    const TagInfo* row;
  } cases[] = {
      {"p", RowNamed("P")},   {"P", RowNamed("P")},        {"/p", RowNamed("P")},
      {"Img", RowNamed("IMG")}, {"/", &DefaultTagInfo},        {"", &DefaultTagInfo},
      {"FOO", &DefaultTagInfo},  {"/h7", &DefaultTagInfo},       {"!--", RowNamed("!--")},
  };
  for (const Case& c : cases) {
    std::unique_ptr<cTagHandler> handler = MakeHandler(c.nameAsRead);
    ASSERT_NE(handler, nullptr) << c.nameAsRead;
    EXPECT_EQ(handler->info, c.row) << c.nameAsRead;
    EXPECT_STREQ(handler->name, c.nameAsRead);
  }
  EXPECT_STREQ(DefaultTagInfo.name, "");
  EXPECT_EQ(DefaultTagInfo.flags & ~kTagPlainFlags, kTagEndRequired);
}

TEST(TagTable, HandlerNamesAreCutAndDefaulted) {
  std::string longName(300, 'q');
  std::unique_ptr<cTagHandler> cut = MakeHandler(longName);
  EXPECT_EQ(std::string(cut->name), longName.substr(0, 255));
  cTagHandler bare;
  bare.SetName(nullptr);
  EXPECT_STREQ(bare.name, "");
}

}  // namespace
