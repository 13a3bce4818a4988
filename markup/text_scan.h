// The scan behind normal-mode text: finds how far a run of words can be copied as it stands,
// 16 bytes at a time with SSE2 where the compiler offers it, a byte at a time elsewhere (the
// 32-bit Windows build), both giving the same answer.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Where a run of normal-mode text beginning before p stops being a copy of itself: the first
// byte of [p, end) that is a tab, CR, LF or '<', or a blank followed by whitespace, by '<' or by
// the end. Every blank before it sits between two characters that are written as they stand.
inline const char* FindTextStop(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i less = _mm_set1_epi8('<');
  const __m128i blank = _mm_set1_epi8(' ');
  // 17 bytes: the 16 looked at and the one after the last of them.
  while (end - p >= 17) {
    __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    __m128i hardHere = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(here, tab), _mm_cmpeq_epi8(here, cr)),
                                    _mm_or_si128(_mm_cmpeq_epi8(here, lf), _mm_cmpeq_epi8(here, less)));
    __m128i spaceNext = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(next, tab), _mm_cmpeq_epi8(next, cr)),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(next, less)), _mm_cmpeq_epi8(next, blank)));
    __m128i stop = _mm_or_si128(hardHere, _mm_and_si128(_mm_cmpeq_epi8(here, blank), spaceNext));
    int mask = _mm_movemask_epi8(stop);
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  for (; p < end; ++p) {
    char c = *p;
    if (c == '\t' || c == '\r' || c == '\n' || c == '<') return p;
    if (c == ' ') {
      if (p + 1 == end) return p;
      char n = p[1];
      if (n == ' ' || n == '\t' || n == '\r' || n == '\n' || n == '<') return p;
    }
  }
  return p;
}
