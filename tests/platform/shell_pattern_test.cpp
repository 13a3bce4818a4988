// Typed patterns against names as the shells of both platforms take them: dots are no stop for
// '*' and '?'.
#include "platform/shell_pattern.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchesLikeShell, StarAndQuestionMarkTakeDots) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      // names with several dots
      {"os.path.html", "*.html", true},
      {"collections.abc.html", "*.html", true},
      {"a.b.htm", "*.*", true},
      {"jquery-3.6.0.min.js", "*.js", true},
      // what a star gives back
      {"xml.htm", "*l.htm", true},
      {"index.html", "*.htm", false},
      {"page.htm", "p*e.htm", true},
      {"index.htm", "*", true},
      // a question mark is one character
      {"file1.htm", "file?.htm", true},
      {"file12.htm", "file?.htm", false},
      {"abcd", "a??", false},
      // no pattern character: the name itself
      {"index.htm", "index.htm", true},
      {"index.htm", "index.ht", false},
      {"", "x", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesLikeShell(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  EXPECT_FALSE(MatchesLikeShell(nullptr, "*"));
  EXPECT_FALSE(MatchesLikeShell("a", nullptr));
}

}  // namespace
