// Byte-order marks and the UTF-16 <-> UTF-8 conversions: what each mark announces, every kind
// of unit and sequence, and what is left for the next block when one is cut by the end.
#include "markup/document_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/temp_dir.h"

namespace {

// Checks the UTF-16 conversions against byte strings built from lists of 16-bit units, Le storing
// the low byte of a unit first and Be the high byte. Both conversions fill the caller's buffer,
// return the number of bytes stored and set consumed to the input bytes used up. The flag before
// the buffer tells them whether the input ends the document: without it a cut unit pair or
// sequence is left unconsumed, with it nothing more can follow.
std::string Le(const std::vector<unsigned>& units) {
  std::string bytes;
  for (unsigned unit : units) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

std::string Be(const std::vector<unsigned>& units) {
  std::string bytes;
  for (unsigned unit : units) bytes += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
  return bytes;
}

TEST(DocumentEncoding, MarksAreRecognised) {
  struct Case {
    // A bare literal stops at its first zero byte when it becomes a std::string, so entries that
    // depend on zeros pass a length. Without it FF FE 00 00 would arrive as FF FE and count as
    // UTF-16.
    std::string bytes;
    DocumentEncoding encoding;
  } cases[] = {
      {"\xFF\xFE<\0", DocumentEncoding::kUtf16Le},
      {"\xFF\xFE", DocumentEncoding::kUtf16Le},
      {std::string("\xFF\xFE\0", 3), DocumentEncoding::kUtf16Le},  // too short for UTF-32
      {"\xFE\xFF\0<", DocumentEncoding::kUtf16Be},
      {std::string("\xFF\xFE\0\0", 4), DocumentEncoding::kUtf32},
      {std::string("\0\0\xFE\xFF", 4), DocumentEncoding::kUtf32},
      {"\xEF\xBB\xBF<p>", DocumentEncoding::kBytes},  // UTF-8 is cleaned as bytes
      {"<p>", DocumentEncoding::kBytes},
      {"\xFF", DocumentEncoding::kBytes},
      {"", DocumentEncoding::kBytes},
  };
  ScopedTempDir dir;
  for (const Case& c : cases) {
    EXPECT_EQ(DetectDocumentEncoding(c.bytes.data(), c.bytes.size()), c.encoding) << c.bytes.size();
    // The file continues after the mark as a real page would. The text starts with a nonzero byte,
    // so FF FE 00 is followed by 'm' and still does not turn into the UTF-32 mark.
    WriteBytes(dir.File("page.htm"), c.bytes + "more");
    EXPECT_EQ(ReadDocumentEncoding(dir.File("page.htm").c_str()), c.encoding) << c.bytes.size();
  }
  // A file that cannot be read counts as one without a mark, with no separate error value.
  EXPECT_EQ(ReadDocumentEncoding(dir.File("missing.htm").c_str()), DocumentEncoding::kBytes);
}

TEST(DocumentEncoding, DecodesEveryKindOfUnit) {
  struct Case {
    const char* name;
    std::vector<unsigned> units;
    // Expected result of decoding and then the input for encoding. D83D DE00 gives 10000 + (3D <<
    // 10) + 200 = 1F600 in hex, stored as F0 9F 98 80; an unpaired surrogate gets a three-byte
    // sequence of its own, so it survives the way back.
    std::string text;
  } cases[] = {
      {"ascii and line ends", {'a', '\r', '\n', 0}, std::string("a\r\n\0", 4)},
      {"two and three bytes", {0xE4, 0x20AC, 0xFFFF}, "\xC3\xA4\xE2\x82\xAC\xEF\xBF\xBF"},
      {"surrogate pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {"unpaired high", {0xD800, 'x'}, "\xED\xA0\x80x"},
      {"unpaired low", {'x', 0xDFFF}, "x\xED\xBF\xBF"},
      {"high high low", {0xD800, 0xDBFF, 0xDC00}, "\xED\xA0\x80\xF4\x8F\xB0\x80"},
  };
  for (const Case& c : cases) {
    for (bool bigEndian : {false, true}) {
      std::string bytes = bigEndian ? Be(c.units) : Le(c.units);
      char out[64];
      size_t consumed = 0;
      size_t stored = DecodeUtf16(bytes.data(), bytes.size(), bigEndian, true, out, consumed);
      EXPECT_EQ(std::string(out, stored), c.text) << c.name;
      EXPECT_EQ(consumed, bytes.size()) << c.name;
      // Back again, every LF becoming CR LF.
      std::string expected;
      for (unsigned unit : c.units) {
        // The CR is added even where one already stands before the LF, so the units a, CR, LF, 0
        // come back as a, CR, CR, LF, 0.
        if (unit == '\n') expected += bigEndian ? Be({'\r'}) : Le({'\r'});
        expected += bigEndian ? Be({unit}) : Le({unit});
      }
      char encoded[256];
      stored = EncodeUtf16(c.text.data(), c.text.size(), bigEndian, true, encoded, consumed);
      EXPECT_EQ(std::string(encoded, stored), expected) << c.name;
      EXPECT_EQ(consumed, c.text.size()) << c.name;
    }
  }
}

TEST(DocumentEncoding, CutUnitsAndSequencesWaitForTheNextBlock) {
  char out[64];
  size_t consumed = 0;
  std::string high = Le({'a', 0xD83D});
  EXPECT_EQ(DecodeUtf16(high.data(), high.size(), false, false, out, consumed), 1u);
  EXPECT_EQ(consumed, 2u) << "a high surrogate waits for its partner";
  std::string odd = Le({'a'}) + "b";
  EXPECT_EQ(DecodeUtf16(odd.data(), odd.size(), false, true, out, consumed), 1u);
  // This call does pass the end flag, and the odd byte still stays unconsumed, so the caller has
  // to deal with it.
  EXPECT_EQ(consumed, 2u) << "an odd byte is no unit";

  std::string cut = "a\xE2\x82";
  EXPECT_EQ(EncodeUtf16(cut.data(), cut.size(), false, false, out, consumed), 2u);
  EXPECT_EQ(consumed, 1u) << "a sequence cut by the end waits for its rest";
  // The encoder runs while the constructor's arguments are evaluated, so out is already filled
  // when the string copies from it.
  EXPECT_EQ(std::string(out, EncodeUtf16(cut.data(), cut.size(), false, true, out, consumed)),
            Le({'a', 0xFFFD, 0xFFFD}))
      << "at the end it is broken";
}

TEST(DocumentEncoding, BytesThatBeginNoSequenceBecomeReplacements) {
  struct Case {
    const char* name;
    // A hex escape takes in every hex digit after it, which is why a following 'b' stands in a
    // literal of its own.
    std::string text;
    // Each byte that fits no sequence gives its own FFFD: E0 80 80 becomes three, not one.
    std::vector<unsigned> units;
  } cases[] = {
      {"lone continuation", "a\x80" "b", {'a', 0xFFFD, 'b'}},
      {"lead without continuation", "\xC3" "b", {0xFFFD, 'b'}},
      {"overlong", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"overlong three bytes", "\xE0\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"sequence cut by a blank", "\xE2\x82 \xAC", {0xFFFD, 0xFFFD, ' ', 0xFFFD}},
  };
  for (const Case& c : cases) {
    char out[64];
    size_t consumed = 0;
    // The end flag is off, yet everything must be consumed: only a sequence that could still be
    // completed may wait.
    size_t stored = EncodeUtf16(c.text.data(), c.text.size(), true, false, out, consumed);
    EXPECT_EQ(std::string(out, stored), Be(c.units)) << c.name;
    EXPECT_EQ(consumed, c.text.size()) << c.name;
  }
}

}  // namespace
