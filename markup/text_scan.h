// The scans behind text, tag names and quoted attribute values: how far a run of normal-mode
// words can be copied as it stands, where the first of two bytes is, how long a name is, and the
// copy of a value with its whitespace made blanks; and the searches and copies of the spans the
// engine reads and writes. Each goes 16 bytes at a time with SSE2 where the compiler offers it, a
// byte at a time (or through the C runtime) elsewhere or with QUILLET_PORTABLE_SCANS defined, and
// gives the same answer either way. The two sets live in namespaces of their own, so that a test
// may hold both.
#pragma once

#include <cstddef>
#include <cstring>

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

// The first byte of [p, end) that is a or b (the same byte when only one is looked for); end
// when there is none. NOTE: not memchr: the runtime under Wine looks at a byte at a time, and two
// bytes would take it two passes.
inline const char* FindEither(const char* p, const char* end, char a, char b) {
#if defined(QUILLET_SSE2_SCANS)
  if (end - p < 16) {
    for (; p < end; ++p)
      if (*p == a || *p == b) return p;
    return end;
  }
  const __m128i first = _mm_set1_epi8(a);
  const __m128i second = _mm_set1_epi8(b);
  auto either = [&](const char* at) {
    __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return _mm_or_si128(_mm_cmpeq_epi8(text, first), _mm_cmpeq_epi8(text, second));
  };
  // Long runs (a block to its first CR, text to a tag) go 64 bytes a step, with one test a step.
  for (; end - p >= 64; p += 64) {
    __m128i found0 = either(p), found1 = either(p + 16), found2 = either(p + 32), found3 = either(p + 48);
    __m128i any = _mm_or_si128(_mm_or_si128(found0, found1), _mm_or_si128(found2, found3));
    if (_mm_movemask_epi8(any) == 0) continue;
    unsigned low = static_cast<unsigned>(_mm_movemask_epi8(found0)) |
                   static_cast<unsigned>(_mm_movemask_epi8(found1)) << 16;
    if (low != 0) return p + __builtin_ctz(low);
    unsigned high = static_cast<unsigned>(_mm_movemask_epi8(found2)) |
                    static_cast<unsigned>(_mm_movemask_epi8(found3)) << 16;
    return p + 32 + __builtin_ctz(high);
  }
  for (; end - p >= 16; p += 16) {
    unsigned found = static_cast<unsigned>(_mm_movemask_epi8(either(p)));
    if (found != 0) return p + __builtin_ctz(found);
  }
  if (p == end) return end;
  // The last bytes, as the 16 that end at end: those of them before p hold neither byte.
  unsigned found = static_cast<unsigned>(_mm_movemask_epi8(either(end - 16)));
  return found != 0 ? end - 16 + __builtin_ctz(found) : end;
#else
  const char* found = static_cast<const char*>(memchr(p, a, static_cast<size_t>(end - p)));
  if (!found) found = end;
  if (b == a) return found;
  const char* other = static_cast<const char*>(memchr(p, b, static_cast<size_t>(found - p)));
  return other ? other : found;
#endif
}

// The first c in [p, end), or end.
inline const char* FindByte(const char* p, const char* end, char c) { return FindEither(p, end, c, c); }

namespace text_scan_detail {

// Copies size bytes (piece to 2 * piece of them) as two pieces that may overlap.
template <size_t piece>
inline void CopyPieces(char* to, const char* from, size_t size) {
  char head[piece];
  char tail[piece];
  memcpy(head, from, piece);
  memcpy(tail, from + size - piece, piece);
  memcpy(to, head, piece);
  memcpy(to + size - piece, tail, piece);
}

}  // namespace text_scan_detail

// Copies size bytes from from to to, which may overlap them only by coming first. NOTE: the
// runtime's memmove only for long spans: the words, names, values and lines that make a page
// would each be a call into its general copy, which under Wine costs more than the copy.
inline void CopySpan(char* to, const char* from, size_t size) {
  if (size >= 16) {
#if defined(QUILLET_SSE2_SCANS)
    if (size <= 512) {
      // The last 16 bytes are read first: the steps before them may write over them.
      __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + size - 16));
      for (size_t at = 0; at + 16 < size; at += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + size - 16), last);
      return;
    }
#endif
    memmove(to, from, size);
  } else if (size >= 8) {
    text_scan_detail::CopyPieces<8>(to, from, size);
  } else if (size >= 4) {
    text_scan_detail::CopyPieces<4>(to, from, size);
  } else {
    for (size_t i = 0; i < size; ++i) to[i] = from[i];
  }
}

}  // inline namespace
