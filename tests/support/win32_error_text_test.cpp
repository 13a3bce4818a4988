// Win32 error texts: one clean line for every code the platform layer reports, a placeholder
// for codes nobody knows, and buffers that are never overrun.
#include "support/win32_error_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>

namespace {

constexpr uint32_t kCodeNobodyKnows = 987654321;

TEST(Win32ErrorText, SystemTextIsOneLineWithoutTrailingSpace) {
  char text[256];
  int count = GetWin32ErrorText(2, text, sizeof text);
  EXPECT_GT(count, 0);
  EXPECT_EQ(count, static_cast<int>(strlen(text)));
  EXPECT_EQ(strpbrk(text, "\r\n"), nullptr) << text;
  EXPECT_FALSE(isspace(static_cast<unsigned char>(text[count - 1]))) << text;
  EXPECT_EQ(std::string(text).find("<Unknown"), std::string::npos) << text;
}

TEST(Win32ErrorText, UnknownCodeNamesTheNumber) {
  char text[256];
  int count = GetWin32ErrorText(kCodeNobodyKnows, text, sizeof text);
  EXPECT_STREQ(text, "<Unknown error 987654321>");
  EXPECT_EQ(count, 25);
}

TEST(Win32ErrorText, PlaceholderIsCutToTheBuffer) {
  char text[10];
  EXPECT_EQ(GetWin32ErrorText(kCodeNobodyKnows, text, sizeof text), 9);
  EXPECT_STREQ(text, "<Unknown ");
}

TEST(Win32ErrorText, NoBufferOrNoRoomWritesNothing) {
  char text[4] = "abc";
  EXPECT_EQ(GetWin32ErrorText(2, text, 0), 0);
  EXPECT_EQ(GetWin32ErrorText(2, text, -1), 0);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(GetWin32ErrorText(2, nullptr, 10), 0);
}

// Every error code the POSIX layer can report has a text (on Windows: the system's own). The
// declarations are read from the source tree; the test is skipped where it cannot be read.
TEST(Win32ErrorText, EveryDeclaredErrorCodeHasAText) {
  std::string source = __FILE__;
  std::string header = source.substr(0, source.rfind("tests")) + "platform/posix/win32_api.h";
  std::ifstream declarations(header);
  if (!declarations) GTEST_SKIP() << "cannot read " << header;
  std::regex code(R"(^#define (ERROR_\w+) (\d+)\s*$)");
  int codes = 0;
  for (std::string line; std::getline(declarations, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, code)) continue;
    ++codes;
    char text[256];
    GetWin32ErrorText(static_cast<uint32_t>(std::stoul(match[2])), text, sizeof text);
    EXPECT_EQ(std::string(text).find("<Unknown"), std::string::npos) << match[1];
  }
  EXPECT_GT(codes, 0) << "no ERROR_ codes found in " << header;
}

}  // namespace
