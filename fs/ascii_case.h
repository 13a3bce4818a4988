// Case folding of the letters A to Z alone, as every case-insensitive comparison of the tool
// does it: other bytes, including those above 127, compare exactly whatever the locale.
#pragma once

// c with A to Z turned into a to z.
inline char FoldAsciiCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when a and b are equal after folding A to Z.
inline bool EqualIgnoringAsciiCase(const char* a, const char* b) {
  while (*a && FoldAsciiCase(*a) == FoldAsciiCase(*b)) ++a, ++b;
  return FoldAsciiCase(*a) == FoldAsciiCase(*b);
}
