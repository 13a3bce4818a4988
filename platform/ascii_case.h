// Case folding of the letters A to Z alone, as every case-insensitive comparison of the tool
// does it: other bytes, including those above 127, compare exactly whatever the locale. Lives at
// the bottom of the layers because the platform layer compares names this way too.
#pragma once

#include <cstddef>

// c with A to Z turned into a to z.
constexpr char FoldAsciiCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The same for a character read as an int (an unsigned char's value or EOF).
constexpr int FoldAsciiCase(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// c with a to z turned into A to Z.
constexpr char UpperAsciiCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when a and b are equal after folding A to Z.
inline bool EqualIgnoringAsciiCase(const char* a, const char* b) {
  while (*a && FoldAsciiCase(*a) == FoldAsciiCase(*b)) ++a, ++b;
  return FoldAsciiCase(*a) == FoldAsciiCase(*b);
}

// The same for the length characters at a, which need no terminator, and the string b.
inline bool EqualIgnoringAsciiCase(const char* a, size_t length, const char* b) {
  for (size_t i = 0; i < length; ++i, ++b)
    if (!*b || FoldAsciiCase(a[i]) != FoldAsciiCase(*b)) return false;
  return *b == '\0';
}
