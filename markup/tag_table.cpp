// The element names the engine knows, with the tag flags and the handler class of each. The rows
// are constant data whose order is checked by the compiler; a lookup goes through a hash of the
// case-folded name, and a name that is not here gets the default row.
#include "markup/tag_table.h"

#include <cstring>

#include "markup/special_tags.h"
#include "markup/tag_handler.h"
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

constexpr bool IsStrictlyAscending() {
  for (int i = 1; i < kTagTableCount; ++i)
    if (CompareNames(TagTable[i - 1].name, TagTable[i].name) >= 0) return false;
  return true;
}
static_assert(IsStrictlyAscending(), "the rows are kept in ascending order, without repeats");

// The rows by a hash of their case-folded names that gives each row a slot of its own: one look
// finds a name's row or shows that it has none, with no probing on, and compares the first eight
// characters and the length at once.
constexpr int kLookupBits = 10;
constexpr int kLookupSize = 1 << kLookupBits;  // slots
// The hash's factor, chosen among odd 64-bit numbers so that no two rows' names share a slot;
// the compiler checks it (EveryRowHasASlotOfItsOwn).
constexpr uint64_t kHashFactor = 0x9416c610a5464f6du;
constexpr size_t kKeyLength = 8;  // characters of a name in its key
static_assert(1 + kKeyLength <= kTagNameReach, "the key of an end tag's name is read within the reach");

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

// The first kKeyLength characters of a name, folded, one in each byte from the low end.
constexpr uint64_t NameKey(const char* name, size_t length) {
  uint64_t key = 0;
  for (size_t i = 0; i < length && i < kKeyLength; ++i) key |= uint64_t{Folded(name[i])} << (8 * i);
  return key;
}

constexpr uint32_t SlotOf(uint64_t key, size_t length) {
  return static_cast<uint32_t>(((key + length) * kHashFactor) >> (64 - kLookupBits));  // the top bits
}

constexpr size_t NameLength(const char* name) {
  size_t length = 0;
  while (name[length]) ++length;
  return length;
}

// True when the characters of a and b after the key are the same, A-Z folded.
bool SameRest(const char* a, const char* b, size_t length) {
  for (size_t i = kKeyLength; i < length; ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

// The key and the length of a row's name.
struct RowKey {
  uint64_t key;     // NameKey of the row's name
  uint32_t length;  // length of the row's name
};

constexpr uint8_t kNoRow = 0xFF;  // a slot no row's name has
static_assert(kTagTableCount < kNoRow, "every row's index fits a slot");

struct NameLookup {
  uint8_t rowAt[kLookupSize];    // [slot]: index into TagTable of the row with that slot, or kNoRow
  RowKey keyOf[kTagTableCount];  // [row]: the key and length of the row's name
};

constexpr NameLookup MakeNameLookup() {
  NameLookup lookup{};
  for (int slot = 0; slot < kLookupSize; ++slot) lookup.rowAt[slot] = kNoRow;
  for (int i = 0; i < kTagTableCount; ++i) {
    size_t length = NameLength(TagTable[i].name);
    uint64_t key = NameKey(TagTable[i].name, length);
    lookup.keyOf[i] = RowKey{key, static_cast<uint32_t>(length)};
    lookup.rowAt[SlotOf(key, length)] = static_cast<uint8_t>(i);  // a second row would overwrite it
  }
  return lookup;
}

constexpr NameLookup kNameLookup = MakeNameLookup();

constexpr bool EveryRowHasASlotOfItsOwn() {
  for (int i = 0; i < kTagTableCount; ++i) {
    const RowKey& row = kNameLookup.keyOf[i];
    if (kNameLookup.rowAt[SlotOf(row.key, row.length)] != i) return false;
  }
  return true;
}
static_assert(EveryRowHasASlotOfItsOwn(), "kHashFactor gives no two rows' names the same slot");

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a name's first byte is its key's low byte");

// NameKey of a name with at least kKeyLength bytes readable, without a loop: the bytes are
// loaded at once, those after the name masked off, and A-Z folded in every byte together.
uint64_t PaddedNameKey(const char* name, size_t length) {
  // The bytes of the first length characters, kKeyLength and more keeping all.
  static constexpr uint64_t kKept[kKeyLength] = {0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF,
                                                 0xFFFFFFFFFFFFFF};
  uint64_t word;
  memcpy(&word, name, sizeof word);
  if (length < kKeyLength) word &= kKept[length];
  const uint64_t high = 0x8080808080808080u;
  uint64_t low7 = word & ~high;
  uint64_t atLeastA = low7 + 0x3F3F3F3F3F3F3F3Fu;  // high bit set from 'A' on
  uint64_t beyondZ = low7 + 0x2525252525252525u;   // high bit set beyond 'Z'
  uint64_t upper = atLeastA & ~beyondZ & ~word & high;
  return word | (upper >> 2);
}

// The lookup behind TagRowAt for a name and its key, inline where the row of every tag is
// looked up.
inline const TagInfo* FindRow(const char* name, size_t length, uint64_t key) {
  const int row = kNameLookup.rowAt[SlotOf(key, length)];
  if (row == kNoRow) return nullptr;
  const RowKey& entry = kNameLookup.keyOf[row];
  if (entry.key != key || entry.length != length || !SameRest(name, TagTable[row].name, length)) return nullptr;
  return &TagTable[row];
}

}  // namespace

int CompareTagNames(const char* a, const char* b) { return CompareNames(a, b); }

const TagInfo& TagRowAt(const char* nameAsRead, size_t length) {
  // NOTE: no branch on the '/': start and end tags come in no order a predictor could learn.
  size_t slash = nameAsRead[0] == '/';
  const char* name = nameAsRead + slash;
  const TagInfo* row = FindRow(name, length - slash, PaddedNameKey(name, length - slash));
  return row ? *row : DefaultTagInfo;
}

cTagHandler* TagInfo::CreateHandlerAt(void* place, const char* handlerName, size_t length,
                                      size_t readable) const {
  cTagHandler* handler = factory(place);
  handler->info = this;
  handler->SetName(handlerName, length, readable);
  return handler;
}
