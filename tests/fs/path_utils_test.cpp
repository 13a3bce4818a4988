// The path functions on a table of paths: separators, joins, parents, components, extensions
// and wildcard matches, with the odd but deliberate results of the one-pass matcher.
#include "fs/path_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Runs an in-place edit on a copy of input (with room to grow) and returns the result.
template <typename Edit>
std::string Edited(const char* input, Edit edit) {
  // At most 64 - 3 = 61 characters are copied into the zeroed buffer, which leaves the text
  // terminated with room for an added separator. A longer input would be cut without notice.
  char buffer[64] = {};
  strncpy(buffer, input, sizeof buffer - 3);
  edit(buffer);
  return buffer;
}

struct EditCase {
  const char* input;
  const char* expected;
};

TEST(PathUtils, AppendSeparator) {
  // An existing separator of either kind is kept, and "C:" gets none, because "C:\" would mean the
  // root of the drive instead of its current directory.
  const EditCase cases[] = {
      {"C:\\out", "C:\\out\\"}, {"C:\\out\\", "C:\\out\\"}, {"C:", "C:"},
      {"", ""},                 {"out/", "out/"},           {"a", "a\\"},
  };
  // The lambda supplies the separator argument; the strip functions take only the path and are
  // passed directly.
  for (const auto& c : cases)
    EXPECT_EQ(Edited(c.input, [](char* p) { AppendSeparator(p, '\\'); }), c.expected) << c.input;
  AppendSeparator(nullptr, '\\');
}

TEST(PathUtils, StripTrailingSeparator) {
  // One separator goes at most, and only when no other stands before it: "a\\" with two
  // backslashes stays whole, as do the roots.
  const EditCase cases[] = {
      {"dir\\", "dir"}, {"dir/", "dir"},   {"C:\\", "C:\\"}, {"\\", "\\"},
      {"a\\\\", "a\\\\"}, {"dir", "dir"},  {"a/b\\", "a/b"},  {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Edited(c.input, StripTrailingSeparator), c.expected) << c.input;
  StripTrailingSeparator(nullptr);
}

TEST(PathUtils, StripTrailingSeparators) {
  // Unlike the singular function, this removes the whole trailing run, even a mixed one: "a/b\/"
  // becomes "a/b".
  const EditCase cases[] = {
      {"site/", "site"},       {"site\\", "site"},    {"site//", "site"},
      {"a/b\\/", "a/b"},       {"C:\\dir\\", "C:\\dir"}, {"dir", "dir"},
      {"", ""},
      // roots stay as they are
      {"/", "/"},              {"//", "//"},          {"C:\\", "C:\\"},
      {"C:\\\\", "C:\\\\"},      {"C:", "C:"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Edited(c.input, StripTrailingSeparators), c.expected) << c.input;
  StripTrailingSeparators(nullptr);
}

TEST(PathUtils, EndsWithSeparator) {
  EXPECT_FALSE(EndsWithSeparator(nullptr));
  EXPECT_FALSE(EndsWithSeparator(""));
  EXPECT_FALSE(EndsWithSeparator("C:"));
  EXPECT_FALSE(EndsWithSeparator("dir"));
  EXPECT_TRUE(EndsWithSeparator("dir\\"));
  EXPECT_TRUE(EndsWithSeparator("dir/"));
}

TEST(PathUtils, JoinPath) {
  struct Case {
    const char* dir;
    const char* name;
    const char* expected;
  };
  // An empty side adds no separator, so "*.*" does not turn into a path from the root. "C:" does
  // get one here, although AppendSeparator leaves it alone.
  const Case cases[] = {
      {"dir", "file.htm", "dir\\file.htm"},
      {"dir/", "file.htm", "dir/file.htm"},
      {"dir", "\\file.htm", "dir\\file.htm"},
      {"dir\\", "/file.htm", "dir\\/file.htm"},  // only the seam's own separator is avoided
      {"", "*.*", "*.*"},
      {nullptr, "*.*", "*.*"},
      {"dir", "", "dir"},
      {"dir", nullptr, "dir"},
      {"C:", "x", "C:\\x"},
      {"", "", ""},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    // Old text shows whether the output is replaced: with both parts empty it must end up empty,
    // not "stale".
    cString out("stale");
    JoinPath(c.dir, c.name, out, '\\');
    EXPECT_STREQ(out.Str(), c.expected) << (c.dir ? c.dir : "(null)") << " + "
                                        << (c.name ? c.name : "(null)");
  }
  cString out;
  JoinPath("dir", "f", out, '/');
  EXPECT_STREQ(out.Str(), "dir/f");
}

TEST(PathUtils, ParentDirectory) {
  // Trailing separators go first, then the last name, then the separators before it. A root keeps
  // its separator, so "C:\dir" gives "C:\", and an empty result means that no parent is left.
  const EditCase cases[] = {
      {"dir\\sub\\file.htm", "dir\\sub"},
      {"dir/sub/file.htm", "dir/sub"},
      {"dir\\sub\\\\", "dir"},
      {"file.htm", ""},
      {"C:", ""},
      {"C:\\", ""},
      {"C:\\dir", "C:\\"},
      {"\\dir", "\\"},
      {"\\", ""},
      {"\\\\server\\share", "\\\\server"},
      {"\\\\server", "\\\\"},
      {"dir\\*.*", "dir"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Edited(c.input, ParentDirectory), c.expected) << c.input;
  ParentDirectory(nullptr);
}

TEST(PathUtils, LastComponent) {
  // A trailing separator belongs to the last component, so "dir\sub\" gives "sub\" and not an
  // empty string.
  const EditCase cases[] = {
      {"dir\\file.htm", "file.htm"}, {"dir\\sub\\", "sub\\"}, {"*.htm", "*.htm"},
      {"a/b/c", "c"},                {"C:\\x", "x"},
  };
  for (const auto& c : cases) EXPECT_STREQ(LastComponent(c.input), c.expected) << c.input;
  EXPECT_EQ(LastComponent(""), nullptr);
  EXPECT_EQ(LastComponent(nullptr), nullptr);
  const char* path = "dir\\file.htm";
  EXPECT_EQ(LastComponent(path), path + 4);  // a pointer into the argument, not a copy
}

TEST(PathUtils, FindExtension) {
  // The last dot counts, but only after the last separator: the dot in "dir.d\readme" belongs to
  // the directory.
  const EditCase cases[] = {
      {"page.htm", ".htm"}, {"a.b.htm", ".htm"},    {"dir.d\\readme", ""}, {"dir.d/readme", ""},
      {".profile", ".profile"}, {"C:x", ""},        {"readme", ""},        {"", ""},
      {"name.", "."},
  };
  for (const auto& c : cases) EXPECT_STREQ(FindExtension(c.input), c.expected) << c.input;
  const char* plain = "dir.d\\readme";
  EXPECT_EQ(FindExtension(plain), plain + strlen(plain));  // the terminator, never null
  EXPECT_EQ(FindExtension(nullptr), nullptr);
}

TEST(PathUtils, ExtensionInList) {
  // The null pointer ends the list. An empty entry stands for names without an extension, which is
  // why "readme" matches withEmpty but not html.
  const char* const html[] = {".htm", ".html", nullptr};
  const char* const withEmpty[] = {".txt", "", nullptr};
  EXPECT_TRUE(ExtensionInList("INDEX.HTM", html));
  EXPECT_TRUE(ExtensionInList("dir\\page.Html", html));
  EXPECT_FALSE(ExtensionInList("page.htmx", html));
  EXPECT_FALSE(ExtensionInList("readme", html));
  EXPECT_TRUE(ExtensionInList("readme", withEmpty));
  EXPECT_FALSE(ExtensionInList(nullptr, html));
  EXPECT_FALSE(ExtensionInList("a.htm", nullptr));
  // Only A to Z fold: bytes above 127 compare exactly.
  const char* const accented[] = {".\xC9", nullptr};
  // In Latin-1 these two bytes are the capital and small form of one letter, so folding by such a
  // locale would wrongly match them.
  EXPECT_FALSE(ExtensionInList("a.\xE9", accented));
}

TEST(PathUtils, WildcardMatch) {
  struct Case {
    const char* name;
    const char* pattern;
    bool expected;
  };
  const Case cases[] = {
      // star stops at the first dot
      {"index.htm", "*.*", true},
      {"README", "*.*", false},
      {"a.b.htm", "*.*", false},
      {"a.b.htm", "*.htm", false},
      {"README", "*", true},
      {"index.htm", "*", false},
      {"xml.htm", "*l.htm", false},
      {"page.htm", "*.htm", true},
      {"page.html", "*.htm", false},
      // case of letters
      {"Index.HTM", "index.htm", true},
      {"index.htm", "index.txt", false},
      // question mark never consumes a dot
      {"file.htm", "file?.htm", true},
      {"file1.htm", "file?.htm", true},
      {"", "?", true},
      {"a", "??", true},
      {"", "??", false},
      {"ab", "?", false},
      // literal ends
      {"index", "index.htm", false},
      {"", "", true},
      {"a", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WildcardMatch(c.name, c.pattern), c.expected) << c.name << " ~ " << c.pattern;
  // A null on either side is no match, even against a star.
  EXPECT_FALSE(WildcardMatch(nullptr, "*"));
  EXPECT_FALSE(WildcardMatch("a", nullptr));
}

}  // namespace
