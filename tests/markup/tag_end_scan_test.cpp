// The scan for the end of a tag copied or skipped as it stands: the quick look at the common
// forms must give the same end and the same self-closing answer as the full scan, and the full
// scan must end a tag where the lexer does in normal mode.
#include "markup/tag_end_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "markup/clean_flags.h"
#include "test_support/clean_string.h"

namespace {

// The characters that change the scan's state, and two that do not.
std::string RandomTagRest(std::mt19937& random) {
  static const char kAlphabet[] = "ab= \"'>/\n";
  std::string rest;
  size_t length = random() % 24;
  for (size_t i = 0; i < length; ++i) rest += kAlphabet[random() % (sizeof kAlphabet - 1)];
  return rest + std::string(20, '>');  // every rest ends within the bytes looked at
}

TEST(TagEndScan, QuickLookAgreesWithTheFullScan) {
  std::mt19937 random(21);
  for (int i = 0; i < 20000; ++i) {
    std::string rest = RandomTagRest(random);
    const char* begin = rest.data();
    const char* end = begin + rest.size();
    cTagEndScan full;
    const char* fullEnd = full.Find(begin, end);
    cTagEndScan quick;
    const char* quickEnd = quick.FindPlainEnd(begin, end);
    if (!quickEnd) continue;
    EXPECT_EQ(quickEnd, fullEnd) << rest;
    EXPECT_EQ(quick.SelfClosing(), full.SelfClosing()) << rest;
  }
}

TEST(TagEndScan, EndsWhereTheLexerEnds) {
  // An image turned into text has its attributes read by the lexer; a SPAN removed is skipped
  // by the scan. The same attributes must leave the same text after either tag.
  std::mt19937 random(22);
  for (int i = 0; i < 2000; ++i) {
    std::string rest = RandomTagRest(random);
    rest.resize(rest.size() - 19);  // one '>' at the end
    std::string image = CleanText("<img " + rest + "|after", kCleanNormalize | kCleanImages);
    std::string span = CleanText("<span " + rest + "|after", kCleanNormalize | kCleanSpans);
    ASSERT_NE(image.find(']'), std::string::npos) << rest;
    EXPECT_EQ(image.substr(image.find(']') + 1), span) << rest;
  }
}

}  // namespace
