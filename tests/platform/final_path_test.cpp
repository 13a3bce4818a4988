// FinalPath on both targets: every spelling of a directory gives one path, which names it.
#include "platform/final_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/same_file.h"
#include "test_support/temp_dir.h"

namespace {

TEST(FinalPath, GivesOnePathForEverySpelling) {
  ScopedTempDir dir;
  WriteBytes(dir.File("site/sub/index.htm"), "a");
  char plain[1024], spelled[1024];
  ASSERT_TRUE(FinalPath(dir.File("site").c_str(), plain, sizeof plain));
  ASSERT_TRUE(FinalPath(dir.File("site/sub/../.").c_str(), spelled, sizeof spelled));
  EXPECT_EQ(std::string(plain), std::string(spelled));
  EXPECT_TRUE(ConfirmSameFile(plain, dir.File("site").c_str())) << plain;
  EXPECT_FALSE(ConfirmSameFile(plain, dir.File("site/sub").c_str())) << plain;
  EXPECT_FALSE(FinalPath(dir.File("missing").c_str(), plain, sizeof plain));
  // An answer that does not fit is refused, never cut.
  EXPECT_FALSE(FinalPath(dir.File("site").c_str(), plain, 4));
}

}  // namespace
