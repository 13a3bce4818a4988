// Where a tag copied or skipped as it stands ends: at its first '>' outside a quoted token, with
// the tokens split as the lexer splits a normal-mode tag into names and values, so that a tag
// ends at the same '>' whether it is rewritten, copied or removed. Also tells whether the tag
// closed itself ("/>").
#pragma once

#include <cstring>
#include <initializer_list>

#include "markup/text_scan.h"

namespace tag_end_scan_detail {

// What a byte is to the scan, as bits looked up in one table.
constexpr unsigned char kSpace = 1;  // blank, tab, CR, LF
constexpr unsigned char kStop = 2;   // '=' and '>': with whitespace they end an unquoted token

struct ClassTable {
  unsigned char of[256];  // of[b]: the bits of byte b
};

constexpr ClassTable MakeClasses() {
  ClassTable table{};
  for (char c : {' ', '\t', '\r', '\n'}) table.of[static_cast<unsigned char>(c)] = kSpace;
  for (char c : {'=', '>'}) table.of[static_cast<unsigned char>(c)] = kStop;
  return table;
}

constexpr ClassTable kClasses = MakeClasses();

}  // namespace tag_end_scan_detail

class cTagEndScan {
 public:
  // Looks at [p, end), the characters after those looked at before; returns the '>' that ends
  // the tag, or end when the tag goes on beyond it.
  const char* Find(const char* p, const char* end) {
    for (;;) {
      switch (state_) {
        case kQuoted: {
          const char* close = ::FindByte(p, end, quote_);
          if (close == end) return end;
          p = close + 1;
          state_ = quotedName_ ? kAfterName : kNameStart;
          break;
        }
        case kNameStart:
        case kAfterName:
        case kValueStart: {
          p = SkipSpaces(p, end);
          if (p == end) return end;
          const char c = *p;
          if (c == '>') return p;
          if (c == '=' && state_ == kAfterName) {
            state_ = kValueStart;
            slash_ = false;
            ++p;
          } else if (c == '"' || c == '\'') {
            Open(c, state_ != kValueStart);
            ++p;
          } else {
            // Any other character begins a token, a '=' or '/' too; the lexer stores it as it is.
            state_ = state_ == kValueStart ? kUnquotedValue : kName;
            slash_ = state_ == kName && c == '/';
            ++p;
          }
          break;
        }
        case kName:
        case kUnquotedValue: {
          const char* from = p;
          p = SkipTokenCharacters(p, end);
          if (p != from && state_ == kName) slash_ = p[-1] == '/';
          if (p == end) return end;
          const char c = *p;
          if (c == '>') return p;
          ++p;
          if (c == '=') {
            // NOTE: a '=' ending an unquoted value begins the next name, as the lexer reads it.
            state_ = state_ == kName ? kValueStart : kName;
            slash_ = false;
          } else {
            state_ = state_ == kName ? kAfterName : kNameStart;
          }
          break;
        }
      }
    }
  }

  // The '>' ending a tag whose rest begins at p, as Find would return it from the start, when
  // its attributes are of the common forms (name, name=value, name="value" with blanks between)
  // and all in [p, end); null when Find has to look from p. (Without quotes a tag ends at its
  // first '>' in every state, so only the quotes need a look.)
  const char* FindPlainEnd(const char* p, const char* end) {
    for (;;) {
      const char* gt = FindByte(p, end, '>');
      if (!gt) return nullptr;
      const char* quote = FindQuote(p, gt, end);
      if (!quote) {
        const char* last = gt;
        if (last > p && last[-1] != '/') {
          if (!IsSpace(last[-1])) return gt;
          while (last > p && IsSpace(last[-1])) --last;
        }
        // Whether it closes itself takes the states of the part after the last value.
        return last > p && last[-1] == '/' ? Find(p, end) : gt;
      }
      // The quote opens a value when whitespace, a name and '=' come before it.
      const char* name = SkipSpaces(p, quote);
      const char* equals = SkipTokenCharacters(name, quote);
      if (equals == name || equals + 1 != quote || *equals != '=') return nullptr;
      const char* close = FindByte(quote + 1, end, *quote);
      if (!close) return nullptr;
      p = close + 1;  // where a name may begin again
    }
  }

  // True when the '>' that Find returned follows a name token ending in '/' without a value:
  // "<x/>", "<x a />", "<x a=\"b\"/>", not "<x a=b/>". (A value after the name clears it.)
  bool SelfClosing() const { return slash_; }

 private:
  enum eState {
    kNameStart,      // where a name token may begin (after the tag name, whitespace or a value)
    kName,           // inside an unquoted name token
    kAfterName,      // whitespace after a name: a '=' here begins its value
    kValueStart,     // after the '=': whitespace, then the value
    kUnquotedValue,  // inside an unquoted value
    kQuoted,         // inside a quoted name or value, up to its own quote
  };

  // The first c in [p, end), or null.
  static const char* FindByte(const char* p, const char* end, char c) {
    const char* found = ::FindByte(p, end, c);
    return found != end ? found : nullptr;
  }
  // The first quote in [p, end), or null; the bytes up to readable may be read.
  static const char* FindQuote(const char* p, const char* end, const char* readable) {
    if (readable - p >= 16) {
      const char* found = FindEither16(p, '"', '\'');
      if (found) return found < end ? found : nullptr;
      p += 16;
    }
    for (; p < end; ++p)
      if (*p == '"' || *p == '\'') return p;
    return nullptr;
  }
  static unsigned char ClassOf(char c) { return tag_end_scan_detail::kClasses.of[static_cast<unsigned char>(c)]; }
  static bool IsSpace(char c) { return ClassOf(c) & tag_end_scan_detail::kSpace; }
  static const char* SkipSpaces(const char* p, const char* end) {
    while (p < end && (ClassOf(*p) & tag_end_scan_detail::kSpace)) ++p;
    return p;
  }
  // The characters of an unquoted token run up to whitespace, '=' or '>'.
  static const char* SkipTokenCharacters(const char* p, const char* end) {
    while (p < end && !ClassOf(*p)) ++p;
    return p;
  }

  void Open(char quote, bool name) {
    quote_ = quote;
    quotedName_ = name;
    slash_ = false;
    state_ = kQuoted;
  }

  eState state_ = kNameStart;  // where the characters looked at have left the tag
  char quote_ = 0;             // the quote of a kQuoted token
  bool quotedName_ = false;    // the kQuoted token stands where a name does
  bool slash_ = false;         // the last name token so far ends in '/'
};
