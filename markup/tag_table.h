// The constant table of element names: one row per known element with its tag flags and the
// factory of its handler class, the default row for every other name, and the lookup that finds
// the row of a tag name as read.
#pragma once

#include <cstddef>
#include <cstdint>

class cTagHandler;

// Tag flags of a row.
constexpr uint32_t kTagBlock = 0x1;        // whitespace before the tag and after its '>' dropped
constexpr uint32_t kTagEmpty = 0x2;        // no content and no end tag
constexpr uint32_t kTagEndRequired = 0x4;  // the end tag is never dropped
constexpr uint32_t kTagGuardedEnd = 0x8;   // the optional end tag is dropped in aggressive mode only
// Whether the row's handler writes its tags exactly as the base class does, so that the engine
// may write them without making the handler (WritesAsBaseHandler, special_tags.h).
constexpr uint32_t kTagPlainStart = 0x10;           // its start tags
constexpr uint32_t kTagPlainEnd = 0x20;             // its end tags
constexpr uint32_t kTagPlainWhileSpansStay = 0x40;  // both only while SPAN tags are not removed
constexpr uint32_t kTagPlainFlags = kTagPlainStart | kTagPlainEnd | kTagPlainWhileSpansStay;

// Makes a new handler object in place, a block of kTagHandlerSize bytes (tag_handler.h).
typedef cTagHandler* (*TagHandlerFactory)(void* place);

// One row of the table.
struct TagInfo {
  const char* name;           // upper-case element name, or "!", "!--", "![", "?"; "" for the default
  uint32_t flags;             // kTag* bits
  TagHandlerFactory factory;  // makes a handler of the row's class

  // A new handler of the row's class with info set to this row and the length characters at name
  // (not null, no terminator needed, readable bytes may be read there) as its name, made in
  // place (a block of kTagHandlerSize bytes); the caller destroys it and keeps the block.
  cTagHandler* CreateHandlerAt(void* place, const char* name, size_t length, size_t readable = 0) const;
};

// Number of rows in TagTable.
constexpr int kTagTableCount = 115;
// The rows, ascending by name compared case-insensitively (A-Z folded to lower case).
extern const TagInfo TagTable[kTagTableCount];
// The row of every name not in the table: name "", flags kTagEndRequired, the base handler.
extern const TagInfo DefaultTagInfo;

// Case-insensitive comparison of the table's order: A-Z folded to lower case, then unsigned
// byte order. Negative, zero or positive like strcmp.
int CompareTagNames(const char* a, const char* b);

// How many bytes TagRowAt (tag_lookup.h) reads at a name, whatever its length.
constexpr int kTagNameReach = 16;
