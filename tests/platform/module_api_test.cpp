// The module functions as the tool uses them, alike on both targets: its own path cut to the
// buffer, the Windows directory, and the shell module with the message modules missing or not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/win32_api.h"
#include "test_support/temp_dir.h"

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

// Sets an environment variable for one scope and puts the old value back afterwards (an
// empty value where there was none, which the directory lookup treats as unset).
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    const char* old = getenv(name);
    old_ = name_ + "=" + (old ? old : "");
    Set(name_ + "=" + value);
  }
  ~ScopedVariable() { Set(old_); }

 private:
  // putenv may keep the very text it is given for as long as the process runs, so the text
  // is left to it.
  static void Set(const std::string& assignment) {
    char* text = new char[assignment.size() + 1];
    memcpy(text, assignment.c_str(), assignment.size() + 1);
    putenv(text);
  }
  std::string name_;  // the variable
  std::string old_;   // "name=value" as it was
};

// Without a Windows directory the per-user state directory stands in for it: $XDG_STATE_HOME
// when that is an absolute path, else $HOME/.local/state, made owner-only when it is missing.
TEST(ModuleApi, StateDirectoryStandsInForTheWindowsDirectory) {
  ScopedTempDir temp;
  struct Case {
    const char* name;
    std::string state;     // $XDG_STATE_HOME
    std::string expected;  // the directory answered and created
  } cases[] = {
      {"absolute", temp.File("state/quillet"), temp.File("state/quillet")},
      {"relative", "relative/state", temp.File("home/.local/state")},
      {"empty", "", temp.File("home/.local/state")},
  };
  for (const Case& c : cases) {
    ScopedVariable home("HOME", temp.File("home"));
    ScopedVariable state("XDG_STATE_HOME", c.state);
    char directory[522];
    UINT length = GetWindowsDirectoryA(directory, sizeof directory);
    ASSERT_GT(length, 0u) << c.name;
    if (c.expected != directory) GTEST_SKIP() << "this system has a Windows directory: " << directory;
    EXPECT_EQ(length, c.expected.size()) << c.name;
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::is_directory(c.expected)) << c.name;
    fs::perms others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(c.expected).permissions() & others, fs::perms::none) << c.name;
    fs::remove_all(temp.File("home"));
  }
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
