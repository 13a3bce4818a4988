// The last error and FormatMessageA as error reports rely on them, alike on both targets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32_api.h"
#include "test_support/temp_dir.h"

namespace {

constexpr DWORD kFromSystem = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

TEST(ErrorApi, LastErrorIsKept) {
  SetLastError(ERROR_DISK_FULL);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

// The error of a missing file is the one it left, however often it is asked, until the next
// error replaces it.
TEST(ErrorApi, ErrorOfAMissingFileLastsUntilReplaced) {
  ScopedTempDir temp;
  EXPECT_EQ(GetFileAttributesA(temp.File("none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesA(temp.File("none/x").c_str()), INVALID_FILE_ATTRIBUTES);
  SetLastError(ERROR_DISK_FULL);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
}

TEST(ErrorApi, SystemMessageEndsWithALineBreak) {
  char text[256];
  DWORD count = FormatMessageA(kFromSystem, nullptr, ERROR_ACCESS_DENIED, LANG_USER_DEFAULT, text,
                               sizeof text, nullptr);
  ASSERT_GT(count, 2u);
  EXPECT_EQ(count, strlen(text));
  EXPECT_EQ(std::string(text + count - 2), "\r\n");
}

TEST(ErrorApi, FailuresSetTheLastError) {
  struct Case {
    const char* name;
    DWORD code;
    DWORD size;
    DWORD error;
  } cases[] = {
      {"unknown code", 987654321, 256, ERROR_MR_MID_NOT_FOUND},
      {"buffer too small", ERROR_ACCESS_DENIED, 4, ERROR_INSUFFICIENT_BUFFER},
  };
  for (const Case& c : cases) {
    char text[256];
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(FormatMessageA(kFromSystem, nullptr, c.code, LANG_USER_DEFAULT, text, c.size,
                             nullptr),
              0u)
        << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
}

}  // namespace
