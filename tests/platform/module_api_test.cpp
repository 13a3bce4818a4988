// The module functions as the tool uses them, alike on both targets: its own path cut to the
// buffer, the Windows directory, and the shell module with the message modules missing or not.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/win32_api.h"

namespace {

TEST(ModuleApi, OwnPathIsCutToTheBuffer) {
  char full[1024];
  DWORD length = GetModuleFileNameA(nullptr, full, sizeof full);
  ASSERT_GT(length, 4u);
  EXPECT_EQ(length, strlen(full));

  // Whether the cut text is terminated differs between Windows versions; Wine does not.
  char cut[5] = "xxxx";
  EXPECT_EQ(GetModuleFileNameA(nullptr, cut, sizeof cut), static_cast<DWORD>(sizeof cut));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(cut, 4), std::string(full, 4));
}

TEST(ModuleApi, WindowsDirectoryAnswersTheSizeItNeeds) {
  char directory[522];
  UINT length = GetWindowsDirectoryA(directory, sizeof directory);
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, sizeof directory);
  EXPECT_EQ(length, strlen(directory));
  EXPECT_TRUE(std::filesystem::is_directory(directory)) << directory;

  char small[2] = "x";
  EXPECT_EQ(GetWindowsDirectoryA(small, sizeof small), length + 1);
  EXPECT_STREQ(small, "x");
}

TEST(ModuleApi, ShellModuleLoadsAndCanBeFreed) {
  HMODULE shell = LoadLibraryA("SHELL32.DLL");
  ASSERT_NE(shell, nullptr);
  EXPECT_NE(GetProcAddress(shell, "ShellExecuteA"), nullptr);
  EXPECT_EQ(GetProcAddress(shell, "NoSuchFunctionInShell32"), nullptr);
  EXPECT_TRUE(FreeLibrary(shell));
}

TEST(ModuleApi, MissingModuleFailsWithModNotFound) {
  EXPECT_EQ(LoadLibraryExA("no-such-module-here.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
  EXPECT_EQ(LoadLibraryA("no-such-module-here.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
