// UTF-8 to UTF-16 and back, written out rather than asked of the system: Windows' own
// conversion turns a lone surrogate into U+FFFD, which would name another file.
#include "platform/utf16_text.h"

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Reads one character at text[at]; its number goes to code and at moves past it. False on bytes
// that start no character or a sequence that is cut, overlong or beyond U+10FFFF.
bool ReadCharacter(const unsigned char* text, size_t length, size_t& at, unsigned long& code) {
  unsigned char lead = text[at];
  size_t extra;
  unsigned long least;
  if (lead < 0x80) {
    code = lead;
    ++at;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, least = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, least = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, least = 0x10000, code = lead & 0x07;
  } else {
    return false;
  }
  if (length - at <= extra) return false;
  for (size_t i = 1; i <= extra; ++i) {
    if (!IsContinuation(text[at + i])) return false;
    code = (code << 6) | (text[at + i] & 0x3F);
  }
  if (code < least || code > 0x10FFFF) return false;
  at += extra + 1;
  return true;
}

void AppendBytes(unsigned long code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

bool AppendUtf16(const char* text, size_t length, std::wstring& out) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  size_t start = out.size();
  for (size_t at = 0; at < length;) {
    unsigned long code = 0;
    if (!ReadCharacter(bytes, length, at, code)) {
      out.resize(start);
      return false;
    }
    if (code < 0x10000) {
      out += static_cast<wchar_t>(code);
    } else {
      code -= 0x10000;
      out += static_cast<wchar_t>(0xD800 + (code >> 10));
      out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    }
  }
  return true;
}

void AppendUtf8(const wchar_t* units, size_t count, std::string& out) {
  for (size_t i = 0; i < count; ++i) {
    unsigned long unit = static_cast<unsigned long>(units[i]) & 0xFFFF;
    if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(units[i + 1] & 0xFFFF)) {
      unsigned long low = static_cast<unsigned long>(units[++i]) & 0xFFFF;
      AppendBytes(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
    } else {
      AppendBytes(unit, out);
    }
  }
}

size_t Utf8CutLength(const char* text, size_t limit) {
  size_t length = 0;
  while (length < limit && text[length]) ++length;
  if (length < limit || !text[length]) return length;
  // Cut before the character that the limit splits.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  size_t start = length;
  while (start > 0 && IsContinuation(bytes[start])) --start;
  return start;
}
