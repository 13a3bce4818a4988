// A set of byte values, built at compile time, that ends a run of characters the engine can
// copy or skip as one span: the scanners look for the next byte that needs a closer look.
#pragma once

class cByteSet {
 public:
  // The set of the bytes of members (a terminated string of distinct bytes).
  constexpr explicit cByteSet(const char* members) : has_(), searched_(0), count_(0) {
    for (; *members; ++members, ++count_) {
      has_[static_cast<unsigned char>(*members)] = true;
      if (*members != '\r') searched_ = *members;
    }
    if (count_ != 2 || !has_[static_cast<unsigned char>('\r')]) searched_ = 0;
  }

  bool Has(unsigned char c) const { return has_[c]; }
  // For a set of CR and one other byte: that byte; else 0. NOTE: the runs such a set ends (text
  // up to a tag, a tag up to its end) are long, so a search for the two bytes (FindEither)
  // finds their end faster than FindFirst's loop.
  char Searched() const { return searched_; }
  // The first byte of [p, end) in the set, or end.
  const char* FindFirst(const char* p, const char* end) const {
    while (p < end && !has_[static_cast<unsigned char>(*p)]) ++p;
    return p;
  }

 private:
  bool has_[256];  // has_[b]: byte b is in the set
  char searched_;  // for a set of CR and one other byte: that byte; else 0
  int count_;      // bytes in the set
};
