// A set of byte values, built at compile time, that ends a run of characters the engine can
// copy or skip as one span: the scanners look for the next byte that needs a closer look.
#pragma once

class cByteSet {
 public:
  // The set of the bytes of members (a terminated string of distinct bytes).
  constexpr explicit cByteSet(const char* members) : has_() {
    for (; *members; ++members) has_[static_cast<unsigned char>(*members)] = true;
  }

  bool Has(unsigned char c) const { return has_[c]; }
  // The first byte of [p, end) in the set, or end.
  const char* FindFirst(const char* p, const char* end) const {
    while (p < end && !has_[static_cast<unsigned char>(*p)]) ++p;
    return p;
  }

 private:
  bool has_[256];  // has_[b]: byte b is in the set
};
