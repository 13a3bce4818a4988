// UTF-8 and UTF-16 as the Windows calls meet them: every script, pairs for characters beyond
// U+FFFF, a lone surrogate that still names its file, and bytes that are no UTF-8 refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/utf16_text.h"

namespace {

// Takes code unit numbers rather than a wide literal, so a row can spell half a surrogate pair,
// and a pair stays two elements even where wchar_t has 32 bits.
std::wstring Units(std::initializer_list<unsigned> units) {
  std::wstring text;
  for (unsigned unit : units) text += static_cast<wchar_t>(unit);
  return text;
}

// Every row runs in both directions, so the two spellings must be exact inverses. U+1F600 less
// 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
// Surrogates that form no pair, alone or in reverse order, take three bytes each.
TEST(Utf16Text, NamesInEveryScriptGoThereAndBack) {
  struct Case {
    const char* what;
    const char* utf8;
    std::wstring utf16;
  } cases[] = {
      {"plain", "index.htm", Units({'i', 'n', 'd', 'e', 'x', '.', 'h', 't', 'm'})},
      {"empty", "", Units({})},
      {"Latin with accent", "caf\xC3\xA9", Units({'c', 'a', 'f', 0xE9})},
      {"Greek", "\xCE\xB1\xCE\xB2", Units({0x3B1, 0x3B2})},
      {"Cyrillic", "\xD0\xB4\xD0\xB0", Units({0x434, 0x430})},
      {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC", Units({0x65E5, 0x672C})},
      {"last of the plane", "\xEF\xBF\xBF", Units({0xFFFF})},
      {"emoji as a pair", "\xF0\x9F\x98\x80", Units({0xD83D, 0xDE00})},
      {"highest number", "\xF4\x8F\xBF\xBF", Units({0xDBFF, 0xDFFF})},
      {"lone high surrogate", "a\xED\xA0\x80" "b", Units({'a', 0xD800, 'b'})},
      {"lone low surrogate at the end", "a\xED\xBF\xBF", Units({'a', 0xDFFF})},
      {"pair reversed", "\xED\xB8\x80\xED\xA0\xBD", Units({0xDE00, 0xD83D})},
  };
  for (const Case& c : cases) {
    std::wstring wide;
    ASSERT_TRUE(AppendUtf16(c.utf8, strlen(c.utf8), wide)) << c.what;
    EXPECT_EQ(wide, c.utf16) << c.what;
    std::string narrow;
    AppendUtf8(c.utf16.data(), c.utf16.size(), narrow);
    EXPECT_EQ(narrow, c.utf8) << c.what;
  }
}

TEST(Utf16Text, BytesThatAreNoUtf8AreRefusedAndLeaveTheTextAsItWas) {
  const char* cases[] = {
      "\x80",              // continuation without a lead
      "caf\xE9",           // Latin-1, not UTF-8
      "\xC3",              // cut at the end
      "\xE6\x97",          // cut at the end
      "\xE6\x97x",         // cut before another character
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\xAF",      // overlong '/'
      "\xF0\x82\x82\xAC",  // overlong
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xF8\x88\x80\x80\x80",
      "\xFF",
  };
  for (const char* bytes : cases) {
    // The text starts non-empty so that a partial append would show: the Latin-1 row has three
    // good characters before its refused byte, and none of them may stay.
    std::wstring wide = L"kept";
    EXPECT_FALSE(AppendUtf16(bytes, strlen(bytes), wide)) << bytes;
    EXPECT_EQ(wide, L"kept") << bytes;
  }
}

TEST(Utf16Text, AppendingKeepsWhatWasThere) {
  std::wstring wide = L"dir\\";
  ASSERT_TRUE(AppendUtf16("\xCE\xB1", 2, wide));
  EXPECT_EQ(wide, Units({'d', 'i', 'r', '\\', 0x3B1}));
  std::string narrow = "x/";
  // Skips the four units of the directory prefix and converts the single unit after them.
  AppendUtf8(wide.data() + 4, 1, narrow);
  EXPECT_EQ(narrow, "x/\xCE\xB1");
}

// The limit counts bytes. The Japanese character after "a" fills bytes 1 to 3, so limit 4 keeps it
// whole, while 3 and 2 fall back to 1. A first character that does not fit gives 0, and a limit
// past the end gives the text's length.
TEST(Utf16Text, ACutNeverSplitsACharacter) {
  struct Case {
    const char* text;
    size_t limit;
    size_t length;
  } cases[] = {
      {"abc", 5, 3},
      {"abc", 3, 3},
      {"abc", 2, 2},
      {"a\xE6\x97\xA5", 4, 4},
      {"a\xE6\x97\xA5", 3, 1},
      {"a\xE6\x97\xA5", 2, 1},
      {"a\xE6\x97\xA5" "b", 4, 4},
      {"\xF0\x9F\x98\x80", 3, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8CutLength(c.text, c.limit), c.length) << c.text << " at " << c.limit;
}

}  // namespace
