// Typed patterns on Windows: the rules of dir at the command prompt, where Linux shells differ.
#include "platform/shell_pattern.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchesLikeShellOnWindows, DirRulesForStarDotStarQuestionMarksAndCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      // "*.*" and "name.*" take names without a dot
      {"README", "*.*", true},
      {"readme", "readme.*", true},
      // a '?' matches nothing at a dot or at the end, and never takes the dot itself
      {"file.htm", "file?.htm", true},
      {"ab", "a??", true},
      {"a.b", "a?b", false},
      {"os.path.html", "os?path.html", false},
      // letters match without case
      {"INDEX.HTM", "*.htm", true},
      // brackets are characters of the name
      {"a1.htm", "a[0-9].htm", false},
      {"a[0-9].htm", "a[0-9].htm", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesLikeShell(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

}  // namespace
