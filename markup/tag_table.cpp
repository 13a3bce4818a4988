// The element names the engine knows, with the tag flags and the handler class of each. The rows
// are constant data whose order is checked by the compiler; a lookup goes through a hash of the
// case-folded name, and a name that is not here gets the default row.
#include "markup/tag_table.h"

#include <new>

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
    {"A", kInline, NewAnchorTag},
    {"ABBR", kInline, NewTagHandler},
    {"ACRONYM", kInline, NewTagHandler},
    {"ADDRESS", kBlock, NewTagHandler},
    {"APPLET", kInline, NewTagHandler},
    {"AREA", kEmpty, NewAreaTag},
    {"B", kInline, NewTagHandler},
    {"BASE", kEmptyBlock, NewTagHandler},
    {"BASEFONT", kEmpty, NewTagHandler},
    {"BDO", kInline, NewTagHandler},
    {"BGSOUND", kBlockOptionalEnd, NewTagHandler},
    {"BIG", kInline, NewTagHandler},
    {"BLINK", kInline, NewTagHandler},
    {"BLOCKQUOTE", kBlock, NewTagHandler},
    {"BODY", kBlockOptionalEnd, NewTagHandler},
    {"BR", kEmptyBlock, NewTagHandler},
    {"BUTTON", kBlock, NewTagHandler},
    {"CAPTION", kBlock, NewTagHandler},
    {"CENTER", kBlock, NewTagHandler},
    {"CITE", kInline, NewTagHandler},
    {"CODE", kInline, NewTagHandler},
    {"COL", kEmptyBlock, NewTagHandler},
    {"COLGROUP", kBlockOptionalEnd, NewTagHandler},
    {"COMMENT", kInline, NewCommentTag},
    {"DD", kBlockOptionalEnd, NewTagHandler},
    {"DEL", kInline, NewTagHandler},
    {"DFN", kInline, NewTagHandler},
    {"DIR", kBlock, NewTagHandler},
    {"DIV", kBlock, NewTagHandler},
    {"DL", kBlock, NewTagHandler},
    {"DT", kBlockOptionalEnd, NewTagHandler},
    {"EM", kInline, NewTagHandler},
    {"EMBED", kInline, NewTagHandler},
    {"FIELDSET", kBlock, NewTagHandler},
    {"FONT", kInline, NewTagHandler},
    {"FORM", kBlock, NewTagHandler},
    {"FRAME", kEmptyBlock, NewTagHandler},
    {"FRAMESET", kBlock, NewTagHandler},
    {"H1", kBlock, NewTagHandler},
    {"H2", kBlock, NewTagHandler},
    {"H3", kBlock, NewTagHandler},
    {"H4", kBlock, NewTagHandler},
    {"H5", kBlock, NewTagHandler},
    {"H6", kBlock, NewTagHandler},
    {"HEAD", kBlockOptionalEnd, NewTagHandler},
    {"HR", kEmptyBlock, NewTagHandler},
    {"HTML", kBlockOptionalEnd, NewTagHandler},
    {"I", kInline, NewTagHandler},
    {"IFRAME", kInline, NewTagHandler},
    {"ILAYER", kInline, NewTagHandler},
    {"IMG", kEmpty, NewImageTag},
    {"INPUT", kEmpty, NewTagHandler},
    {"INS", kInline, NewTagHandler},
    {"ISINDEX", kEmptyBlock, NewTagHandler},
    {"KBD", kInline, NewTagHandler},
    {"KEYGEN", kEmpty, NewTagHandler},
    {"LABEL", kInline, NewTagHandler},
    {"LAYER", kBlock, NewTagHandler},
    {"LEGEND", kBlock, NewTagHandler},
    {"LI", kBlockOptionalEnd, NewTagHandler},
    {"LINK", kEmptyBlock, NewTagHandler},
    {"LISTING", kBlock, NewTagHandler},
    {"MAP", kBlock, NewMapTag},
    {"MARQUEE", kBlock, NewTagHandler},
    {"MENU", kBlock, NewTagHandler},
    {"META", kEmptyBlock, NewTagHandler},
    {"MULTICOL", kBlock, NewTagHandler},
    {"NOBR", kInline, NewTagHandler},
    {"NOEMBED", kBlock, NewTagHandler},
    {"NOFRAMES", kBlock, NewTagHandler},
    {"NOLAYER", kBlock, NewTagHandler},
    {"NOSCRIPT", kBlock, NewTagHandler},
    {"OBJECT", kInline, NewTagHandler},
    {"OL", kBlock, NewTagHandler},
    {"OPTGROUP", kBlock, NewTagHandler},
    {"OPTION", kBlockOptionalEnd, NewTagHandler},
    {"P", kBlockGuardedEnd, NewTagHandler},
    {"PARAM", kEmptyBlock, NewTagHandler},
    {"PLAINTEXT", kBlockOptionalEnd, NewVerbatimTag},
    {"PRE", kBlock, NewVerbatimTag},
    {"Q", kInline, NewTagHandler},
    {"S", kInline, NewTagHandler},
    {"SAMP", kInline, NewTagHandler},
    {"SCRIPT", kBlock, NewScriptTag},
    {"SELECT", kBlock, NewTagHandler},
    {"SERVER", kInline, NewTagHandler},
    {"SMALL", kInline, NewTagHandler},
    {"SPACER", kEmpty, NewTagHandler},
    {"SPAN", kInline, NewSpanTag},
    {"STRIKE", kInline, NewTagHandler},
    {"STRONG", kInline, NewTagHandler},
    {"STYLE", kBlock, NewStyleTag},
    {"SUB", kInline, NewTagHandler},
    {"SUP", kInline, NewTagHandler},
    {"TABLE", kBlock, NewTagHandler},
    {"TBODY", kBlockOptionalEnd, NewTagHandler},
    {"TD", kBlockGuardedEnd, NewTagHandler},
    {"TEXTAREA", kBlock, NewTagHandler},
    {"TFOOT", kBlockOptionalEnd, NewTagHandler},
    {"TH", kBlockOptionalEnd, NewTagHandler},
    {"THEAD", kBlockOptionalEnd, NewTagHandler},
    {"TITLE", kBlock, NewTagHandler},
    {"TR", kBlockOptionalEnd, NewTagHandler},
    {"TT", kInline, NewTagHandler},
    {"U", kInline, NewTagHandler},
    {"UL", kBlock, NewTagHandler},
    {"VAR", kInline, NewTagHandler},
    {"WBR", kEmpty, NewTagHandler},
    {"XMP", kBlock, NewVerbatimTag},
};

const TagInfo DefaultTagInfo = {"", kTagEndRequired, NewTagHandler};

namespace {

constexpr bool IsStrictlyAscending() {
  for (int i = 1; i < kTagTableCount; ++i)
    if (CompareNames(TagTable[i - 1].name, TagTable[i].name) >= 0) return false;
  return true;
}
static_assert(IsStrictlyAscending(), "the rows are kept in ascending order, without repeats");

// The rows by a hash of their case-folded names: one probe finds a name in most cases, where a
// binary search compared it character by character with seven rows.
constexpr int kLookupSize = 256;  // slots; a power of two above twice the rows
static_assert(kLookupSize >= 2 * kTagTableCount, "the lookup needs free slots to end probes");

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

constexpr uint32_t HashName(const char* name) {
  uint32_t hash = 2166136261u;
  for (; *name; ++name) hash = (hash ^ Folded(*name)) * 16777619u;
  return hash;
}

// True when a and b are the same name, A-Z folded.
bool SameName(const char* a, const char* b) {
  for (; Folded(*a) == Folded(*b); ++a, ++b)
    if (*a == '\0') return true;
  return false;
}

struct NameLookup {
  int16_t row[kLookupSize];  // index into TagTable, -1 for a free slot
};

constexpr NameLookup MakeNameLookup() {
  NameLookup lookup{};
  for (int slot = 0; slot < kLookupSize; ++slot) lookup.row[slot] = -1;
  for (int i = 0; i < kTagTableCount; ++i) {
    uint32_t slot = HashName(TagTable[i].name) % kLookupSize;
    while (lookup.row[slot] != -1) slot = (slot + 1) % kLookupSize;
    lookup.row[slot] = static_cast<int16_t>(i);
  }
  return lookup;
}

constexpr NameLookup kNameLookup = MakeNameLookup();

}  // namespace

int CompareTagNames(const char* a, const char* b) { return CompareNames(a, b); }

const TagInfo* FindTagInfo(const char* name) {
  if (!name) return nullptr;
  for (uint32_t slot = HashName(name) % kLookupSize;; slot = (slot + 1) % kLookupSize) {
    int row = kNameLookup.row[slot];
    if (row < 0) return nullptr;
    if (SameName(name, TagTable[row].name)) return &TagTable[row];
  }
}

namespace {

// The row of a tag name as read: looked up without the leading '/' of an end tag.
const TagInfo& RowOf(const char* nameAsRead) {
  const char* lookup = nameAsRead[0] == '/' ? nameAsRead + 1 : nameAsRead;
  const TagInfo* row = FindTagInfo(lookup);
  return row ? *row : DefaultTagInfo;
}

}  // namespace

cTagHandler* CreateTagHandler(const char* nameAsRead) {
  if (!nameAsRead) nameAsRead = "";
  return RowOf(nameAsRead).CreateHandler(nameAsRead);
}

cTagHandler* CreateTagHandlerAt(void* place, const char* nameAsRead) {
  if (!nameAsRead) nameAsRead = "";
  return RowOf(nameAsRead).CreateHandlerAt(place, nameAsRead);
}

cTagHandler* TagInfo::CreateHandler(const char* handlerName) const {
  void* block = ::operator new(kTagHandlerSize, std::nothrow);
  return block ? CreateHandlerAt(block, handlerName) : nullptr;
}

cTagHandler* TagInfo::CreateHandlerAt(void* place, const char* handlerName) const {
  cTagHandler* handler = factory(place);
  handler->info = this;
  handler->SetName(handlerName);
  return handler;
}
