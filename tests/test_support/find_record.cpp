// Found, on FindFirstFileA.
#include "test_support/find_record.h"

#include <gtest/gtest.h>

WIN32_FIND_DATA Found(const std::string& path) {
  WIN32_FIND_DATA record = {};
  HANDLE find = FindFirstFileA(path.c_str(), &record);
  // EXPECT lets the function go on after a failed find and return the zeroed record.
  EXPECT_NE(find, INVALID_HANDLE_VALUE) << path;
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
  return record;
}
