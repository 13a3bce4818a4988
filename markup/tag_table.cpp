// The element names the engine knows, with the tag flags and the handler class of each. The rows
// are constant data whose order is checked by the compiler; the slots of the lookup by name
// (tag_lookup.h) are filled here, by the compiler too, and a name that is not here gets the
// default row.
#include "markup/tag_table.h"

#include "markup/special_tags.h"
#include "markup/tag_handler.h"
#include "markup/tag_lookup.h"
#include "platform/ascii_case.h"

namespace {

// Flag combinations of the rows.
constexpr uint32_t kBlockOptionalEnd = kTagBlock;                  // end tag may be dropped
constexpr uint32_t kEmpty = kTagEmpty;                             // no content, inline
constexpr uint32_t kEmptyBlock = kTagBlock | kTagEmpty;            // no content, block
constexpr uint32_t kInline = kTagEndRequired;                      // inline with content
constexpr uint32_t kBlock = kTagBlock | kTagEndRequired;           // block with content
constexpr uint32_t kBlockGuardedEnd = kTagBlock | kTagGuardedEnd;  // end dropped when aggressive
// Rows whose handler is the base class write every tag as it does.
constexpr uint32_t kPlain = kTagPlainStart | kTagPlainEnd;

constexpr int CompareNames(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int difference = FoldAsciiCase(static_cast<unsigned char>(*a)) -
                     FoldAsciiCase(static_cast<unsigned char>(*b));
    if (difference != 0 || *a == '\0') return difference;
  }
}

}  // namespace

constexpr TagInfo TagTable[kTagTableCount] = {
    {"!", kEmpty, NewDeclarationTag},
    {"!--", kEmpty, NewCommentTag},
    {"![", kEmpty, NewMarkedSectionTag},
    {"?", kEmpty, NewProcessingTag},
    {"A", kInline | kTagPlainEnd, NewAnchorTag},  // its attributes matter to its start tag alone
    {"ABBR", kInline | kPlain, NewTagHandler},
    {"ACRONYM", kInline | kPlain, NewTagHandler},
    {"ADDRESS", kBlock | kPlain, NewTagHandler},
    {"APPLET", kInline | kPlain, NewTagHandler},
    {"AREA", kEmpty, NewAreaTag},
    {"B", kInline | kPlain, NewTagHandler},
    {"BASE", kEmptyBlock | kPlain, NewTagHandler},
    {"BASEFONT", kEmpty | kPlain, NewTagHandler},
    {"BDO", kInline | kPlain, NewTagHandler},
    {"BGSOUND", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"BIG", kInline | kPlain, NewTagHandler},
    {"BLINK", kInline | kPlain, NewTagHandler},
    {"BLOCKQUOTE", kBlock | kPlain, NewTagHandler},
    {"BODY", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"BR", kEmptyBlock | kPlain, NewTagHandler},
    {"BUTTON", kBlock | kPlain, NewTagHandler},
    {"CAPTION", kBlock | kPlain, NewTagHandler},
    {"CENTER", kBlock | kPlain, NewTagHandler},
    {"CITE", kInline | kPlain, NewTagHandler},
    {"CODE", kInline | kPlain, NewTagHandler},
    {"COL", kEmptyBlock | kPlain, NewTagHandler},
    {"COLGROUP", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"COMMENT", kInline, NewCommentTag},
    {"DD", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"DEL", kInline | kPlain, NewTagHandler},
    {"DFN", kInline | kPlain, NewTagHandler},
    {"DIR", kBlock | kPlain, NewTagHandler},
    {"DIV", kBlock | kPlain, NewTagHandler},
    {"DL", kBlock | kPlain, NewTagHandler},
    {"DT", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"EM", kInline | kPlain, NewTagHandler},
    {"EMBED", kInline | kPlain, NewTagHandler},
    {"FIELDSET", kBlock | kPlain, NewTagHandler},
    {"FONT", kInline | kPlain, NewTagHandler},
    {"FORM", kBlock | kPlain, NewTagHandler},
    {"FRAME", kEmptyBlock | kPlain, NewTagHandler},
    {"FRAMESET", kBlock | kPlain, NewTagHandler},
    {"H1", kBlock | kPlain, NewTagHandler},
    {"H2", kBlock | kPlain, NewTagHandler},
    {"H3", kBlock | kPlain, NewTagHandler},
    {"H4", kBlock | kPlain, NewTagHandler},
    {"H5", kBlock | kPlain, NewTagHandler},
    {"H6", kBlock | kPlain, NewTagHandler},
    {"HEAD", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"HR", kEmptyBlock | kPlain, NewTagHandler},
    {"HTML", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"I", kInline | kPlain, NewTagHandler},
    {"IFRAME", kInline | kPlain, NewTagHandler},
    {"ILAYER", kInline | kPlain, NewTagHandler},
    {"IMG", kEmpty, NewImageTag},
    {"INPUT", kEmpty | kPlain, NewTagHandler},
    {"INS", kInline | kPlain, NewTagHandler},
    {"ISINDEX", kEmptyBlock | kPlain, NewTagHandler},
    {"KBD", kInline | kPlain, NewTagHandler},
    {"KEYGEN", kEmpty | kPlain, NewTagHandler},
    {"LABEL", kInline | kPlain, NewTagHandler},
    {"LAYER", kBlock | kPlain, NewTagHandler},
    {"LEGEND", kBlock | kPlain, NewTagHandler},
    {"LI", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"LINK", kEmptyBlock | kPlain, NewTagHandler},
    {"LISTING", kBlock, NewVerbatimTag},
    {"MAP", kBlock, NewMapTag},
    {"MARQUEE", kBlock | kPlain, NewTagHandler},
    {"MATH", kInline, NewForeignTag},
    {"MENU", kBlock | kPlain, NewTagHandler},
    {"META", kEmptyBlock | kPlain, NewTagHandler},
    {"MULTICOL", kBlock | kPlain, NewTagHandler},
    {"NOBR", kInline | kPlain, NewTagHandler},
    {"NOEMBED", kBlock | kPlain, NewTagHandler},
    {"NOFRAMES", kBlock | kPlain, NewTagHandler},
    {"NOLAYER", kBlock | kPlain, NewTagHandler},
    {"NOSCRIPT", kBlock | kPlain, NewTagHandler},
    {"OBJECT", kInline | kPlain, NewTagHandler},
    {"OL", kBlock | kPlain, NewTagHandler},
    {"OPTGROUP", kBlock | kPlain, NewTagHandler},
    {"OPTION", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"P", kBlockGuardedEnd | kPlain, NewTagHandler},
    {"PARAM", kEmptyBlock | kPlain, NewTagHandler},
    {"PLAINTEXT", kBlockOptionalEnd, NewPlaintextTag},
    {"PRE", kBlock, NewVerbatimTag},
    {"Q", kInline | kPlain, NewTagHandler},
    {"S", kInline | kPlain, NewTagHandler},
    {"SAMP", kInline | kPlain, NewTagHandler},
    {"SCRIPT", kBlock, NewScriptTag},
    {"SELECT", kBlock | kPlain, NewTagHandler},
    {"SERVER", kInline | kPlain, NewTagHandler},
    {"SMALL", kInline | kPlain, NewTagHandler},
    {"SPACER", kEmpty | kPlain, NewTagHandler},
    {"SPAN", kInline | kPlain | kTagPlainWhileSpansStay, NewSpanTag},
    {"STRIKE", kInline | kPlain, NewTagHandler},
    {"STRONG", kInline | kPlain, NewTagHandler},
    {"STYLE", kBlock, NewStyleTag},
    {"SUB", kInline | kPlain, NewTagHandler},
    {"SUP", kInline | kPlain, NewTagHandler},
    {"SVG", kInline, NewForeignTag},
    {"TABLE", kBlock | kPlain, NewTagHandler},
    {"TBODY", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"TD", kBlockGuardedEnd | kPlain, NewTagHandler},
    {"TEXTAREA", kBlock, NewTextareaTag},
    {"TFOOT", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"TH", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"THEAD", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"TITLE", kBlock, NewTitleTag},
    {"TR", kBlockOptionalEnd | kPlain, NewTagHandler},
    {"TT", kInline | kPlain, NewTagHandler},
    {"U", kInline | kPlain, NewTagHandler},
    {"UL", kBlock | kPlain, NewTagHandler},
    {"VAR", kInline | kPlain, NewTagHandler},
    {"WBR", kEmpty | kPlain, NewTagHandler},
    {"XMP", kBlock, NewXmpTag},
};

const TagInfo DefaultTagInfo = {"", kTagEndRequired | kPlain, NewTagHandler};

namespace {

using namespace tag_lookup;

constexpr bool IsStrictlyAscending() {
  for (int i = 1; i < kTagTableCount; ++i)
    if (CompareNames(TagTable[i - 1].name, TagTable[i].name) >= 0) return false;
  return true;
}
static_assert(IsStrictlyAscending(), "the rows are kept in ascending order, without repeats");

// Every byte with A-Z folded to lower case, looked up rather than tested.
struct FoldTable {
  unsigned char folded[256];  // folded[b]: b with A-Z folded
};

constexpr FoldTable MakeFoldTable() {
  FoldTable table{};
  for (int b = 0; b < 256; ++b) table.folded[b] = static_cast<unsigned char>(FoldAsciiCase(static_cast<unsigned char>(b)));
  return table;
}

constexpr FoldTable kFold = MakeFoldTable();

constexpr unsigned char Folded(char c) { return kFold.folded[static_cast<unsigned char>(c)]; }

// The first kKeyLength bytes of a name, one in each byte from the low end, zero past its end.
constexpr uint64_t NameWord(const char* name, size_t length) {
  uint64_t word = 0;
  for (size_t i = 0; i < length && i < kKeyLength; ++i) word |= uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
  return word;
}

constexpr size_t NameLength(const char* name) {
  size_t length = 0;
  while (name[length]) ++length;
  return length;
}

// The case bit in each of the first kKeyLength bytes of a name that holds a letter.
constexpr uint64_t LetterBits(const char* name, size_t length) {
  uint64_t bits = 0;
  for (size_t i = 0; i < length && i < kKeyLength; ++i)
    if (name[i] >= 'A' && name[i] <= 'Z') bits |= uint64_t{0x20} << (8 * i);
  return bits;
}

constexpr NameLookup MakeNameLookup() {
  NameLookup lookup{};
  for (int slot = 0; slot < kLookupSize; ++slot) lookup.rowAt[slot] = kNoRow;
  for (int i = 0; i < kTagTableCount; ++i) {
    const char* name = TagTable[i].name;
    size_t length = NameLength(name);
    uint64_t word = NameWord(name, length);
    lookup.keyOf[i] = RowKey{word, LetterBits(name, length), static_cast<uint32_t>(length)};
    lookup.rowAt[SlotOf(HashKey(word, length), length)] = static_cast<uint8_t>(i);  // a second row would overwrite it
  }
  return lookup;
}

constexpr NameLookup kNameLookup = MakeNameLookup();
static_assert(kTagTableCount < kNoRow, "every row's index fits a slot");

constexpr bool EveryRowHasASlotOfItsOwn() {
  for (int i = 0; i < kTagTableCount; ++i) {
    const RowKey& row = kNameLookup.keyOf[i];
    if (kNameLookup.rowAt[SlotOf(HashKey(row.word, row.length), row.length)] != i) return false;
  }
  return true;
}
static_assert(EveryRowHasASlotOfItsOwn(), "kHashFactor gives no two rows' names the same slot");

constexpr bool EveryRowIsUpperCase() {
  for (int i = 0; i < kTagTableCount; ++i)
    for (const char* c = TagTable[i].name; *c; ++c)
      if (*c >= 'a' && *c <= 'z') return false;
  return true;
}
static_assert(EveryRowIsUpperCase(), "a row's letters are upper case, which the row's check takes");

}  // namespace

int CompareTagNames(const char* a, const char* b) { return CompareNames(a, b); }

namespace tag_lookup {

const NameLookup kTagNameLookup = kNameLookup;  // made, and checked above, by the compiler

bool SameRest(const char* a, const char* b, size_t length) {
  for (size_t i = kKeyLength; i < length; ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

}  // namespace tag_lookup

cTagHandler* TagInfo::CreateHandlerAt(void* place, const char* handlerName, size_t length,
                                      size_t readable) const {
  cTagHandler* handler = factory(place);
  handler->info = this;
  handler->SetName(handlerName, length, readable);
  return handler;
}
