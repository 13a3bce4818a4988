// The patterns of --exclude against files of a walk: a name at any depth, a path from the root,
// a directory's whole subtree, and the typed-pattern rules for dots.
#include "walk/exclude_patterns.h"

#include <gtest/gtest.h>

namespace {

struct ExcludeCase {
  std::vector<std::string> patterns;  // in the order given
  const char* relativeDir;            // the file's directory below the root
  const char* name;                   // the file's name
  const char* excludedBy;             // the pattern that leaves it out, or null
};

TEST(ExcludingPattern, MatchesAsTheTableSays) {
  const ExcludeCase cases[] = {
      // no patterns, no exclusion
      {{}, "", "a.html", nullptr},
      // a name at any depth; '*' takes dots
      {{"*.tmp"}, "", "x.tmp", "*.tmp"},
      {{"*.tmp"}, "a/b", "x.tmp", "*.tmp"},
      {{"*.min.js"}, "js", "app.min.js", "*.min.js"},
      {{"*.html"}, "py", "os.path.html", "*.html"},
      {{"*.tmp"}, "", "x.tmp.html", nullptr},
      {{"?.txt"}, "", "a.txt", "?.txt"},
      {{"?.txt"}, "", "ab.txt", nullptr},
      // a directory name leaves out its whole subtree, at any depth
      {{"drafts"}, "drafts", "a.html", "drafts"},
      {{"drafts"}, "docs/drafts/old", "a.html", "drafts"},
      {{"drafts"}, "docs", "drafts.html", nullptr},
      {{"drafts/"}, "drafts", "a.html", "drafts/"},
      // a path from the root, component by component; '*' stays inside one component
      {{"docs/*.html"}, "docs", "a.html", "docs/*.html"},
      {{"docs/*.html"}, "docs/sub", "a.html", nullptr},
      {{"docs/*.html"}, "", "a.html", nullptr},
      {{"docs/*"}, "docs/sub", "a.html", "docs/*"},
      {{"docs\\old"}, "docs/old", "a.html", "docs\\old"},
      {{"docs/old"}, "docs\\old", "a.html", "docs/old"},
      {{"/index.html"}, "", "index.html", "/index.html"},
      {{"/index.html"}, "sub", "index.html", nullptr},
      {{"*/index.html"}, "sub", "index.html", "*/index.html"},
      // the first pattern that matches is named
      {{"*.css", "*.html", "a*"}, "", "a.html", "*.html"},
      {{"*.css", "*.js"}, "", "a.html", nullptr},
  };
  for (const ExcludeCase& c : cases) {
    const char* found = ExcludingPattern(c.patterns, c.relativeDir, c.name);
    std::string label = std::string(c.relativeDir) + " | " + c.name;
    if (c.excludedBy) {
      ASSERT_NE(found, nullptr) << label;
      EXPECT_STREQ(found, c.excludedBy) << label;
    } else {
      EXPECT_EQ(found, nullptr) << label << " left out by " << (found ? found : "");
    }
  }
}

}  // namespace
