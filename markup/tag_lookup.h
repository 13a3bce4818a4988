// The lookup of a tag name's row, inline where the engine's loop takes every tag: the name's
// first bytes, loaded at once, hashed to a slot that holds at most one row (tag_table.cpp fills
// the slots and checks that no two rows share one), and compared with that row's name at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "markup/tag_table.h"

namespace tag_lookup {

constexpr int kLookupBits = 10;
constexpr int kLookupSize = 1 << kLookupBits;  // slots
// The hash's factor, chosen among odd 64-bit numbers so that no two rows' names share a slot;
// the compiler checks it (EveryRowHasASlotOfItsOwn).
constexpr uint64_t kHashFactor = 0xf29bfbc059b7893bu;
constexpr size_t kKeyLength = 8;  // characters of a name compared at once
static_assert(1 + kKeyLength <= kTagNameReach, "an end tag's name is loaded within the reach");

// The bytes of a name's first length characters, kKeyLength and more keeping all.
constexpr uint64_t KeptBytes(size_t length) {
  return length >= kKeyLength ? ~uint64_t{0} : (uint64_t{1} << (8 * length)) - 1;
}

constexpr uint64_t kCaseBits = 0x2020202020202020u;  // the bit that tells a-z from A-Z, in each byte

// The key the hash takes of a name's first bytes: the case bit set in every byte of the name,
// so that both cases of a letter give one key (a few other bytes share a key too; the row's
// check tells them apart).
constexpr uint64_t HashKey(uint64_t word, size_t length) { return (word | kCaseBits) & KeptBytes(length); }

constexpr uint32_t SlotOf(uint64_t key, size_t length) {
  return static_cast<uint32_t>(((key + length) * kHashFactor) >> (64 - kLookupBits));  // the top bits
}

// What a name's first kKeyLength characters must be for a row: with the case bit of the row's
// letters cleared, the name's bytes equal the row's upper-case name, and only then.
struct RowKey {
  uint64_t word;     // the row's name, its first byte the low one, zero past its end
  uint64_t letters;  // the case bit in each byte that holds a letter of it
  uint32_t length;   // length of the row's name
};

constexpr uint8_t kNoRow = 0xFF;  // a slot no row's name has

struct NameLookup {
  uint8_t rowAt[kLookupSize];    // [slot]: index into TagTable of the row with that slot, or kNoRow
  RowKey keyOf[kTagTableCount];  // [row]: what a name of the row is
};

extern const NameLookup kTagNameLookup;

// True when the characters of a and b after the first kKeyLength are the same, A-Z folded.
bool SameRest(const char* a, const char* b, size_t length);

}  // namespace tag_lookup

// The row of a tag name as read ('/' included for an end tag, which is looked up without it),
// DefaultTagInfo when the table has none, for a name of length characters (not null) at which
// kTagNameReach bytes may be read. A-Z are folded.
inline const TagInfo& TagRowAt(const char* nameAsRead, size_t length) {
  using namespace tag_lookup;
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a name's first byte is its word's low byte");
  // NOTE: no branch on the '/': start and end tags come in no order a predictor could learn.
  size_t slash = nameAsRead[0] == '/';
  const char* name = nameAsRead + slash;
  length -= slash;
  uint64_t loaded;
  memcpy(&loaded, name, sizeof loaded);
  const uint64_t word = loaded & KeptBytes(length);
  const int row = kTagNameLookup.rowAt[SlotOf(HashKey(word, length), length)];
  if (row == kNoRow) return DefaultTagInfo;
  const RowKey& entry = kTagNameLookup.keyOf[row];
  if ((word & ~entry.letters) != entry.word || entry.length != length) return DefaultTagInfo;
  if (length > kKeyLength && !SameRest(name, TagTable[row].name, length)) return DefaultTagInfo;
  return TagTable[row];
}
