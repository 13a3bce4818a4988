// The set of hashes keeps every hash through its growth, and 0 only as 1.
#include "walk/hash_set64.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(HashSet64, KeepsEveryHashAsItGrows) {
  cHashSet64 set;
  EXPECT_FALSE(set.Contains(42));
  // Hashes alike in their low bits, which land in one slot, and far apart.
  for (uint64_t i = 1; i <= 5000; ++i) {
    EXPECT_TRUE(set.Insert(i << 40));
    EXPECT_TRUE(set.Insert(i * 0x9E3779B97F4A7C15ull));
  }
  EXPECT_FALSE(set.Insert(7ull << 40));
  EXPECT_EQ(set.Size(), 10000u);
  for (uint64_t i = 1; i <= 5000; ++i) {
    EXPECT_TRUE(set.Contains(i << 40)) << i;
    EXPECT_TRUE(set.Contains(i * 0x9E3779B97F4A7C15ull)) << i;
  }
  EXPECT_FALSE(set.Contains(5001ull << 40));
  EXPECT_FALSE(set.Contains(3));
}

TEST(HashSet64, ZeroIsOne) {
  cHashSet64 set;
  EXPECT_FALSE(set.Contains(0));
  EXPECT_TRUE(set.Insert(0));
  EXPECT_TRUE(set.Contains(0));
  EXPECT_TRUE(set.Contains(1));
  EXPECT_FALSE(set.Insert(1));
  EXPECT_EQ(set.Size(), 1u);
}

}  // namespace
