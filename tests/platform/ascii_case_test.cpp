// The comparison of a span of characters with a string, A to Z folded: the span needs no
// terminator, so its length alone decides where it ends.
#include "platform/ascii_case.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiCase, ASpanEqualsAStringOfItsLengthOnly) {
  struct Case {
    const char* text;  // read for length characters only
    size_t length;
    const char* string;
    bool equal;
  } cases[] = {
      {"href", 4, "HREF", true},
      {"HrEf=x", 4, "href", true},      // what follows the span is not read as part of it
      {"hre", 3, "HREF", false},        // the span is shorter
      {"hrefs", 5, "HREF", false},      // the span is longer
      {"", 0, "", true},
      {"", 0, "ID", false},
      {"\xC9T", 2, "\xE9t", false},     // bytes above 127 compare exactly
      {"a-b", 3, "A-B", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EqualIgnoringAsciiCase(c.text, c.length, c.string), c.equal) << c.text << " " << c.length;
}

}  // namespace
