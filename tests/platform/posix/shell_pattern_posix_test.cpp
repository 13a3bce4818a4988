// Typed patterns on Linux: the shell's own rules, where dir on Windows differs.
#include "platform/shell_pattern.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchesLikeShellOnLinux, CaseSetsAndTheDotOfStarDotStar) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      // "*.*" wants a dot; a '?' wants a character
      {"README", "*.*", false},
      {"readme", "readme.*", false},
      {"file.htm", "file?.htm", false},
      {"ab", "a??", false},
      {"a.b", "a?b", true},
      // letters keep their case
      {"INDEX.HTM", "*.htm", false},
      {"index.htm", "*.htm", true},
      // sets of characters
      {"a1.htm", "a[0-9].htm", true},
      {"ax.htm", "a[0-9].htm", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesLikeShell(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

}  // namespace
