// How the output tree lies to the walked one, on the real disk: apart, one, either inside the
// other, and whether the walk reaches an output directory inside it.
#include "walk/tree_overlap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/win32_api.h"
#include "test_support/temp_dir.h"

namespace {

TEST(FindTreeOverlap, FindsWhichTreeHoldsTheOther) {
  ScopedTempDir dir;
  for (const char* file : {"site/a/b/x.htm", "site/.out/x.htm", "other/x.htm"})
    WriteBytes(dir.File(file), "x");
  struct Case {
    const char* root;
    const char* output;
    TreeOverlap::Kind kind;
    std::string below;  // with '/'
    bool reached;
  } cases[] = {
      {"site", "other", TreeOverlap::kApart, "", false},
      {"site", "missing", TreeOverlap::kApart, "", false},
      {"site", "site", TreeOverlap::kSame, "", false},
      {"site", "other/../site/", TreeOverlap::kSame, "", false},
      {"site", "site/a/b", TreeOverlap::kOutputInRoot, "a/b", true},
      {"site", "site/a/../a/b/", TreeOverlap::kOutputInRoot, "a/b", true},
      {"site", "site/.out", TreeOverlap::kOutputInRoot, ".out", false},
      {"site/a/b", "site", TreeOverlap::kRootInOutput, "a/b", false},
      {"site/a", "site/a/../.out", TreeOverlap::kApart, "", false},
  };
  for (const Case& c : cases) {
    TreeOverlap overlap = FindTreeOverlap(dir.File(c.root).c_str(), dir.File(c.output).c_str());
    std::string below = c.below;
    std::replace(below.begin(), below.end(), '/', kPathSeparator);
    EXPECT_EQ(overlap.kind, c.kind) << c.root << " " << c.output;
    EXPECT_EQ(overlap.below, below) << c.root << " " << c.output;
    EXPECT_EQ(overlap.reached, c.reached) << c.root << " " << c.output;
  }
}

}  // namespace
