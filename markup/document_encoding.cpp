// Byte-order marks and the UTF-16 <-> UTF-8 conversions of documents.
#include "markup/document_encoding.h"

#include <cstdio>

#include "platform/text_file.h"

namespace {

constexpr unsigned kReplacement = 0xFFFD;  // stands for a byte that begins no UTF-8 sequence

// The cast matters where char is signed: a byte such as 0xFF would otherwise turn negative and
// spoil the comparisons, shifts and ORs built on it.
unsigned char Byte(const char* data, size_t i) { return static_cast<unsigned char>(data[i]); }

// Reads two bytes, so the caller must have checked that i + 1 is inside the data.
unsigned ReadUnit(const char* data, size_t i, bool bigEndian) {
  return bigEndian ? (Byte(data, i) << 8 | Byte(data, i + 1)) : (Byte(data, i + 1) << 8 | Byte(data, i));
}

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Stores code (below 0x110000; surrogates too) as UTF-8; returns the bytes stored.
size_t StoreUtf8(unsigned code, char* out) {
  // The branches go from short to long, so each code gets its shortest form; EncodeUtf16 rejects
  // longer ones. 0xE9 takes the second branch and becomes C3 A9.
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | code >> 6);
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | code >> 12);
    out[1] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | code >> 18);
  out[1] = static_cast<char>(0x80 | (code >> 12 & 0x3F));
  out[2] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

size_t StoreUnit(unsigned unit, bool bigEndian, char* out) {
  out[bigEndian ? 0 : 1] = static_cast<char>(unit >> 8);
  out[bigEndian ? 1 : 0] = static_cast<char>(unit & 0xFF);
  return 2;
}

// The length of the UTF-8 sequence that lead begins, with the lowest code it may give; 0 for a
// byte that begins none.
size_t SequenceLength(unsigned char lead, unsigned& lowest) {
  // C0 and C1 are left out because they could only begin an overlong form. Overlong forms with
  // longer leads, such as E0 80 80, are caught later by comparing the code with lowest.
  if (lead >= 0xC2 && lead <= 0xDF) return lowest = 0x80, 2;
  if (lead >= 0xE0 && lead <= 0xEF) return lowest = 0x800, 3;
  if (lead >= 0xF0 && lead <= 0xF4) return lowest = 0x10000, 4;
  return 0;
}

}  // namespace

DocumentEncoding DetectDocumentEncoding(const char* bytes, size_t size) {
  // A missing byte reads as -1, which equals no byte value, so a short document cannot match a
  // mark by accident.
  auto at = [&](size_t i) { return i < size ? Byte(bytes, i) : -1; };
  // The UTF-32 mark FF FE 00 00 begins with the UTF-16 one, so the next two bytes must decide. A
  // file of just FF FE is UTF-16.
  if (at(0) == 0xFF && at(1) == 0xFE) return at(2) == 0 && at(3) == 0 ? DocumentEncoding::kUtf32 : DocumentEncoding::kUtf16Le;
  if (at(0) == 0xFE && at(1) == 0xFF) return DocumentEncoding::kUtf16Be;
  if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) return DocumentEncoding::kUtf32;
  return DocumentEncoding::kBytes;
}

DocumentEncoding ReadDocumentEncoding(const char* path) {
  FILE* file = OpenTextFile(path, "rt");
  if (!file) return DocumentEncoding::kBytes;
  // Unbuffered, the stream reads the four bytes alone and never asks the file for its block size.
  setvbuf(file, nullptr, _IONBF, 0);
  char mark[4];
  size_t size = fread(mark, 1, sizeof mark, file);
  fclose(file);
  return DetectDocumentEncoding(mark, size);
}

size_t MarkLength(DocumentEncoding encoding) {
  switch (encoding) {
    case DocumentEncoding::kUtf16Le:
    case DocumentEncoding::kUtf16Be:
      return 2;
    case DocumentEncoding::kUtf32:
      return 4;
    default:
      return 0;
  }
}

size_t DecodeUtf16(const char* data, size_t size, bool bigEndian, bool atEnd, char* out, size_t& consumed) {
  size_t i = 0, stored = 0;
  while (i + 2 <= size) {
    unsigned unit = ReadUnit(data, i, bigEndian);
    if (IsHighSurrogate(unit)) {
      if (i + 4 > size && !atEnd) break;  // its partner may come with the next block
      // At the end of the document a missing partner reads as 0, which is no low surrogate, so the
      // high one is stored alone below.
      unsigned next = i + 4 <= size ? ReadUnit(data, i + 2, bigEndian) : 0;
      if (IsLowSurrogate(next)) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, stored
        // as four bytes.
        stored += StoreUtf8(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), out + stored);
        i += 4;
        continue;
      }
    }
    // Only this unit is consumed, so whatever follows an unpaired surrogate is examined afresh.
    stored += StoreUtf8(unit, out + stored);
    i += 2;
  }
  consumed = i;
  return stored;
}

size_t EncodeUtf16(const char* data, size_t size, bool bigEndian, bool atEnd, char* out, size_t& consumed) {
  size_t i = 0, stored = 0;
  while (i < size) {
    unsigned char lead = Byte(data, i);
    if (lead < 0x80) {
      if (lead == '\n') stored += StoreUnit('\r', bigEndian, out + stored);
      stored += StoreUnit(lead, bigEndian, out + stored);
      ++i;
      continue;
    }
    unsigned lowest = 0;
    size_t length = SequenceLength(lead, lowest);
    size_t present = 1;  // bytes of the sequence that are there and continue it
    while (length && present < length && i + present < size && (Byte(data, i + present) & 0xC0) == 0x80) ++present;
    // Waits only when every byte so far fits and the data ran out; a wrong byte inside the
    // sequence falls through to the replacement.
    if (length && present < length && i + present == size && !atEnd) break;  // the rest comes later
    // Strips the length bits of the lead: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    unsigned code = lead & (0x7F >> length);
    for (size_t k = 1; k < present; ++k) code = code << 6 | (Byte(data, i + k) & 0x3F);
    // Surrogate codes pass on purpose, so that unpaired ones from DecodeUtf16 return unchanged.
    // After a failure only one byte is skipped: E2 82 41 gives U+FFFD twice, then the letter A.
    if (!length || present < length || code < lowest || code > 0x10FFFF) {
      stored += StoreUnit(kReplacement, bigEndian, out + stored);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      // Writes the high half here and leaves the low half in code for the shared store below:
      // 0x1F600 gives D83D, then DE00.
      stored += StoreUnit(0xD800 + ((code - 0x10000) >> 10), bigEndian, out + stored);
      code = 0xDC00 + ((code - 0x10000) & 0x3FF);
    }
    stored += StoreUnit(code, bigEndian, out + stored);
    i += length;
  }
  consumed = i;
  return stored;
}
