// The scans behind text, tag names and quoted attribute values: how far a run of normal-mode
// words can be copied as it stands, where the first of two bytes is, how long a name is, and the
// copy of a value with its whitespace made blanks. Each goes 16 bytes at a time with SSE2 where
// the compiler offers it, a byte at a time elsewhere or with QUILLET_PORTABLE_SCANS defined, and
// gives the same answer either way. The two sets live in namespaces of their own, so that a test
// may hold both.
#pragma once

#include <cstddef>

#include "markup/byte_set.h"

#if defined(__SSE2__) && !defined(QUILLET_PORTABLE_SCANS)
#define QUILLET_SSE2_SCANS 1
#include <emmintrin.h>
#endif

#if defined(QUILLET_SSE2_SCANS)
inline namespace sse2_scans {
#else
inline namespace byte_scans {
#endif

// Where a run of normal-mode text beginning before p stops being a copy of itself: the first
// byte of [p, end) that is a tab, CR, LF or '<', or a blank followed by whitespace, by '<' or by
// the end. Every blank before it sits between two characters that are written as they stand.
inline const char* FindTextStop(const char* p, const char* end) {
#if defined(QUILLET_SSE2_SCANS)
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

// What CopyQuotedText met among the characters it copied, as bits.
constexpr unsigned kQuotedNotSimple = 1;  // a blank, tab, CR, LF, '<', '>' or '&'
constexpr unsigned kQuotedNul = 4;        // a NUL

namespace text_scan_detail {

constexpr unsigned kAsBlank = 2;  // a tab, CR or LF, copied as a blank

struct QuotedClassTable {
  unsigned char of[256];  // of[b]: the bits of byte b
};

constexpr QuotedClassTable MakeQuotedClasses() {
  QuotedClassTable table{};
  table.of[static_cast<unsigned char>(' ')] = kQuotedNotSimple;
  table.of[static_cast<unsigned char>('<')] = kQuotedNotSimple;
  table.of[static_cast<unsigned char>('>')] = kQuotedNotSimple;
  table.of[static_cast<unsigned char>('&')] = kQuotedNotSimple;
  table.of[static_cast<unsigned char>('\t')] = kQuotedNotSimple | kAsBlank;
  table.of[static_cast<unsigned char>('\r')] = kQuotedNotSimple | kAsBlank;
  table.of[static_cast<unsigned char>('\n')] = kQuotedNotSimple | kAsBlank;
  table.of[0] = kQuotedNul;
  return table;
}

constexpr QuotedClassTable kQuotedClasses = MakeQuotedClasses();

}  // namespace text_scan_detail

// Copies the characters of [p, end) before the first quote to out (room for end - p of them)
// with every tab, CR and LF as a blank; returns how many, and adds the kQuoted* bits of what was
// copied to bits. Bytes of out after those copied may be overwritten.
inline size_t CopyQuotedText(const char* p, const char* end, char quote, char* out, unsigned& bits) {
  const char* const start = p;
  unsigned met = 0;
#if defined(QUILLET_SSE2_SCANS)
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i less = _mm_set1_epi8('<');
  const __m128i greater = _mm_set1_epi8('>');
  const __m128i amp = _mm_set1_epi8('&');
  const __m128i closing = _mm_set1_epi8(quote);
  const __m128i zero = _mm_setzero_si128();
  for (; end - p >= 16; p += 16, out += 16) {
    __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i asBlank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(text, tab), _mm_cmpeq_epi8(text, cr)),
                                   _mm_cmpeq_epi8(text, lf));
    __m128i other = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(text, blank), _mm_cmpeq_epi8(text, less)),
                                 _mm_or_si128(_mm_cmpeq_epi8(text, greater), _mm_cmpeq_epi8(text, amp)));
    __m128i copied = _mm_or_si128(_mm_andnot_si128(asBlank, text), _mm_and_si128(asBlank, blank));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), copied);
    unsigned notSimple = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(asBlank, other)));
    unsigned nul = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, zero)));
    unsigned quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, closing)));
    if (quotes != 0) {
      unsigned before = quotes & (0u - quotes);  // the first quote's bit
      before -= 1;                                // the bits of the bytes before it
      if (notSimple & before) met |= kQuotedNotSimple;
      if (nul & before) met |= kQuotedNul;
      bits |= met;
      return static_cast<size_t>(p - start) + static_cast<size_t>(__builtin_ctz(quotes));
    }
    if (notSimple) met |= kQuotedNotSimple;
    if (nul) met |= kQuotedNul;
  }
#endif
  for (; p < end && *p != quote; ++p, ++out) {
    unsigned kind = text_scan_detail::kQuotedClasses.of[static_cast<unsigned char>(*p)];
    met |= kind;
    *out = (kind & text_scan_detail::kAsBlank) ? ' ' : *p;
  }
  bits |= met & (kQuotedNotSimple | kQuotedNul);
  return static_cast<size_t>(p - start);
}

// The characters of a tag name: ASCII letters, digits, '-', '.', ':' and '_'.
constexpr cByteSet kTagNameChars("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-.:_");

// How many of the 16 bytes at p (all readable) are tag name characters before the first that is
// not; 16 when all are.
inline size_t TagNameLength16(const char* p) {
#if defined(QUILLET_SSE2_SCANS)
  __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // A byte is in [low, low + count) when, moved down by low, it is below count unsigned.
  auto inRange = [](__m128i bytes, char low, int count) {
    __m128i moved = _mm_add_epi8(_mm_sub_epi8(bytes, _mm_set1_epi8(low)), _mm_set1_epi8(-128));
    return _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + count)));
  };
  __m128i letter = inRange(_mm_or_si128(text, _mm_set1_epi8(0x20)), 'a', 26);
  __m128i name = _mm_or_si128(_mm_or_si128(letter, inRange(text, '0', 11)),  // digits and ':'
                              _mm_or_si128(inRange(text, '-', 2), _mm_cmpeq_epi8(text, _mm_set1_epi8('_'))));
  unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(name)) & 0xFFFFu;
  return others != 0 ? static_cast<size_t>(__builtin_ctz(others)) : 16;
#else
  size_t length = 0;
  while (length < 16 && kTagNameChars.Has(static_cast<unsigned char>(p[length]))) ++length;
  return length;
#endif
}

// The first of the 16 bytes at p (all readable) that is a or b; null when none is.
inline const char* FindEither16(const char* p, char a, char b) {
#if defined(QUILLET_SSE2_SCANS)
  __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i either = _mm_or_si128(_mm_cmpeq_epi8(text, _mm_set1_epi8(a)), _mm_cmpeq_epi8(text, _mm_set1_epi8(b)));
  unsigned found = static_cast<unsigned>(_mm_movemask_epi8(either));
  return found != 0 ? p + __builtin_ctz(found) : nullptr;
#else
  for (int i = 0; i < 16; ++i)
    if (p[i] == a || p[i] == b) return p + i;
  return nullptr;
#endif
}

}  // inline namespace
