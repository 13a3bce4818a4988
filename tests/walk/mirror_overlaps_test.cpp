// The overlap of mirror keys, and the hashed keys of the files under way: a file that overlaps one
// under way is always found, one that overlaps none is let go, and a removed file no longer counts.
#include "walk/mirror_overlaps.h"

#include <gtest/gtest.h>

#include "walk/file_job.h"

namespace {

cMirrorOverlaps::Hashes HashesOf(const char* path) {
  cMirrorOverlaps::Hashes hashes;
  cMirrorOverlaps::HashKey(MirrorKey(path), hashes);
  return hashes;
}

// overlap of mirror keys, exact and hashed
TEST(MirrorOverlaps, FindsWhatMirrorsOverlapFinds) {
  struct Case {
    const char* underWay;
    const char* next;
    bool overlap;
  };
  const Case cases[] = {
      {"out\\a.htm", "out\\a.htm", true},
      {"out\\a.htm", "OUT/A.HTM", true},       // case and separator spellings
      {"out\\a", "out\\a\\b.htm", true},       // a file where a directory must be
      {"out\\a\\b.htm", "out\\a", true},       // a directory where a file must be
      {"out\\a", "out\\a\\x\\y\\b.htm", true},  // deeper below
      {"out\\a", "out\\ab", false},            // a common prefix is not a directory
      {"out\\a.htm", "out\\b.htm", false},
      {"out\\x\\a.htm", "out\\y\\a.htm", false},
      {"out\\x\\a.htm", "out\\x", true},
  };
  for (const Case& c : cases) {
    cMirrorOverlaps overlaps;
    overlaps.Add(HashesOf(c.underWay));
    EXPECT_EQ(overlaps.MayOverlap(HashesOf(c.next)), c.overlap) << c.underWay << " / " << c.next;
    EXPECT_EQ(MirrorsOverlap(MirrorKey(c.underWay), MirrorKey(c.next)), c.overlap)
        << c.underWay << " / " << c.next;
  }
}

TEST(MirrorOverlaps, RemovedFileCountsNoLongerWhileItsTwinDoes) {
  cMirrorOverlaps overlaps;
  cMirrorOverlaps::Hashes first = HashesOf("out\\d\\a.htm");
  overlaps.Add(first);
  overlaps.Add(HashesOf("out\\D\\A.HTM"));
  overlaps.Remove(first);
  EXPECT_TRUE(overlaps.MayOverlap(HashesOf("out\\d\\a.htm")));
  EXPECT_TRUE(overlaps.MayOverlap(HashesOf("out\\d")));
  overlaps.Remove(HashesOf("out\\D\\A.HTM"));
  EXPECT_FALSE(overlaps.MayOverlap(HashesOf("out\\d\\a.htm")));
  EXPECT_FALSE(overlaps.MayOverlap(HashesOf("out\\d")));
}

}  // namespace
