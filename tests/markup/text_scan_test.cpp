// The scan of normal-mode text stops where the byte-wise rule says, at every position of a run
// long enough for the 16-byte steps and in the tail after them. text_scan_portable_test.cpp runs
// the same tables over the byte-wise scans.
#include "markup/text_scan.h"

#include <gtest/gtest.h>

#include <string>

#ifndef TEXT_SCAN_SUITE
#define TEXT_SCAN_SUITE TextScan
#endif
// One level more, so that the suite's macro is expanded before TEST pastes it into names.
#define SCAN_SUITE_TEST(suite, name) TEST(suite, name)
#define SCAN_TEST(name) SCAN_SUITE_TEST(TEXT_SCAN_SUITE, name)

namespace {

struct StopCase {
  const char* stop;  // what is put at the position looked for; "" for a NUL
  bool stops;        // FindTextStop stops there
};

const StopCase kCases[] = {
    // whitespace and tags stop the copy
    {"\t", true}, {"\r", true}, {"\n", true}, {"<", true},
    // a blank stops it where it is not one blank between two copied characters
    {"  ", true}, {" \t", true}, {" \r", true}, {" \n", true}, {" <", true},
    // a single blank between words, and what is no whitespace of the text, is copied
    {" x", false}, {" >", false}, {" &", false}, {"\f", false}, {"\v", false}, {">", false},
    {"&", false}, {"\x80", false}, {"\xFF", false}, {"", false},
};

SCAN_TEST(StopsWhereTheByteWiseRuleDoes) {
  for (const StopCase& c : kCases) {
    std::string stop = c.stop[0] ? c.stop : std::string(1, '\0');
    for (size_t at = 0; at < 40; ++at) {
      std::string text = std::string(at, 'a') + stop + std::string(40, 'b');
      const char* begin = text.data();
      const char* found = FindTextStop(begin, begin + text.size());
      EXPECT_EQ(found - begin, c.stops ? static_cast<ptrdiff_t>(at) : static_cast<ptrdiff_t>(text.size()))
          << "stop " << static_cast<int>(static_cast<unsigned char>(stop[0])) << " at " << at;
    }
  }
}

SCAN_TEST(ABlankAtTheEndStops) {
  for (size_t length = 1; length < 40; ++length) {
    std::string text = std::string(length - 1, 'a') + " ";
    const char* begin = text.data();
    EXPECT_EQ(FindTextStop(begin, begin + length) - begin, static_cast<ptrdiff_t>(length - 1)) << length;
    // The byte after the end does not count, blank or not.
    std::string longer = text + " ";
    EXPECT_EQ(FindTextStop(longer.data(), longer.data() + length) - longer.data(),
              static_cast<ptrdiff_t>(length - 1))
        << length;
  }
  const char* empty = "";
  EXPECT_EQ(FindTextStop(empty, empty), empty);
}

SCAN_TEST(WordsWithSingleBlanksAreOneRun) {
  std::string text = "one two three four five six seven eight nine ten  eleven";
  const char* begin = text.data();
  EXPECT_EQ(FindTextStop(begin, begin + text.size()) - begin, static_cast<ptrdiff_t>(text.find("  ")));
}

}  // namespace

namespace {

struct QuotedCase {
  char byte;         // put at one position of a value
  char copiedAs;     // what the copy holds there
  unsigned bits;     // what CopyQuotedText says it met
};

const QuotedCase kQuotedCases[] = {
    // whitespace becomes a blank and makes the value other than simple
    {'\t', ' ', kQuotedNotSimple}, {'\r', ' ', kQuotedNotSimple}, {'\n', ' ', kQuotedNotSimple},
    {' ', ' ', kQuotedNotSimple},
    // the other characters that keep the quotes
    {'<', '<', kQuotedNotSimple}, {'>', '>', kQuotedNotSimple}, {'&', '&', kQuotedNotSimple},
    // a NUL is copied and noted
    {'\0', '\0', kQuotedNul},
    // everything else is plain
    {'x', 'x', 0}, {'\'', '\'', 0}, {'\f', '\f', 0}, {'\x80', '\x80', 0}, {'=', '=', 0},
};

SCAN_TEST(QuotedTextIsCopiedWithBlanksForWhitespace) {
  for (const QuotedCase& c : kQuotedCases) {
    for (size_t length = 1; length < 40; ++length) {
      for (size_t at = 0; at < length; ++at) {
        std::string value(length, 'v');
        value[at] = c.byte;
        std::string expected = value;
        expected[at] = c.copiedAs;
        std::string copy(length + 1, '#');
        unsigned bits = 0;
        EXPECT_EQ(CopyQuotedText(value.data(), value.data() + length, '"', &copy[0], bits), length);
        EXPECT_EQ(copy, expected + "#") << int(c.byte) << " at " << at << " of " << length;
        EXPECT_EQ(bits, c.bits) << int(c.byte) << " at " << at << " of " << length;
        // A quote ends the copy; what follows it is neither copied nor noted.
        std::string quoted = std::string(at, 'v') + "\"" + value;
        std::string quotedCopy(quoted.size(), '#');
        unsigned quotedBits = 0;
        EXPECT_EQ(CopyQuotedText(quoted.data(), quoted.data() + quoted.size(), '"', &quotedCopy[0], quotedBits), at);
        EXPECT_EQ(quotedCopy.substr(0, at), std::string(at, 'v'));
        EXPECT_EQ(quotedBits, 0u) << int(c.byte) << " after a quote at " << at;
      }
    }
  }
  char untouched = '#';
  unsigned none = 0;
  EXPECT_EQ(CopyQuotedText("", "", '"', &untouched, none), 0u);
  EXPECT_EQ(untouched, '#');
  EXPECT_EQ(none, 0u);
}

}  // namespace

namespace {

SCAN_TEST(TagNameLengthStopsAtTheFirstOtherByte) {
  for (int byte = 0; byte < 256; ++byte) {
    bool nameChar = kTagNameChars.Has(static_cast<unsigned char>(byte));
    for (size_t at = 0; at < 16; ++at) {
      std::string text(16, 'a');
      text[at] = static_cast<char>(byte);
      EXPECT_EQ(TagNameLength16(text.data()), nameChar ? 16 : at) << "byte " << byte << " at " << at;
    }
  }
  EXPECT_EQ(TagNameLength16("Ab0-.:_zZ9x-y.:_"), 16u);
  EXPECT_EQ(TagNameLength16("td>and some more"), 2u);
}

}  // namespace

namespace {

SCAN_TEST(FindEitherGivesTheFirstOfTwoBytes) {
  for (size_t at = 0; at < 16; ++at) {
    for (char found : {'>', '\r'}) {
      std::string text(16, 'x');
      text[at] = found;
      if (at + 1 < 16) text[at + 1] = found == '>' ? '\r' : '>';  // a later one does not count
      EXPECT_EQ(FindEither16(text.data(), '>', '\r'), text.data() + at) << at;
    }
  }
  std::string none = std::string(16, 'x') + ">";  // the byte after the 16 is not looked at
  EXPECT_EQ(FindEither16(none.data(), '>', '\r'), nullptr);
}

}  // namespace

namespace {

// The lengths around the scans' steps of 16 and 64 bytes and the copy's change at 512.
const size_t kSpanLengths[] = {0, 1, 2, 3, 4, 7, 8, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65,
                               79, 80, 127, 128, 129, 200, 511, 512, 513, 1000};

SCAN_TEST(FindEitherGivesTheFirstOfTwoBytesInARun) {
  for (size_t length : kSpanLengths) {
    // One byte of a run of x between two that would be found, outside the run.
    std::string text = "<" + std::string(length, 'x') + "<";
    const char* begin = text.data() + 1;
    const char* end = begin + length;
    EXPECT_EQ(FindEither(begin, end, '<', '\r'), end) << "none in " << length;
    EXPECT_EQ(FindByte(begin, end, '<'), end) << "none in " << length;
    for (size_t at = 0; at < length; ++at) {
      for (char found : {'<', '\r'}) {
        std::string copy = text;
        copy[1 + at] = found;
        if (at + 1 < length) copy[2 + at] = found == '<' ? '\r' : '<';  // a later one does not count
        const char* b = copy.data() + 1;
        EXPECT_EQ(FindEither(b, b + length, '<', '\r') - b, static_cast<ptrdiff_t>(at))
            << int(found) << " at " << at << " of " << length;
      }
      std::string one = text;
      one[1 + at] = '\n';
      EXPECT_EQ(FindByte(one.data() + 1, one.data() + 1 + length, '\n') - (one.data() + 1),
                static_cast<ptrdiff_t>(at))
          << "at " << at << " of " << length;
    }
  }
}

SCAN_TEST(CopySpanCopiesEveryLength) {
  for (size_t length : kSpanLengths) {
    std::string from;
    for (size_t i = 0; i < length; ++i) from += static_cast<char>('a' + i % 26);
    std::string to(length + 2, '#');
    CopySpan(&to[1], from.data(), length);
    EXPECT_EQ(to, "#" + from + "#") << length;
    // Moved towards the front of its own buffer, as the fold of line ends moves a block's lines.
    for (size_t by : {1, 2, 15, 16, 17, 100}) {
      std::string buffer = std::string(by, '-') + from + "#";
      CopySpan(&buffer[0], buffer.data() + by, length);
      EXPECT_EQ(buffer.substr(0, length), from) << length << " moved by " << by;
      EXPECT_EQ(buffer.back(), '#') << length << " moved by " << by;
    }
  }
}

}  // namespace
