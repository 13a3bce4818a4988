// The tool's file calls with UTF-8 names in every script and with paths beyond the 260
// characters of the plain Windows form, on both targets: each name is made, found under its own
// spelling, opened, copied, moved and removed; on Windows the wide calls do it.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/text_file.h"
#include "platform/win32_api.h"
#include "test_support/temp_dir.h"

namespace {

const char* const kNames[] = {
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.html",               // Japanese
    "\xCE\xB5\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC.htm",  // Greek
    "\xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9.txt",  // Cyrillic
    "smile \xF0\x9F\x98\x80.html",                             // emoji: a surrogate pair
    "caf\xC3\xA9 menu.css",                                    // accent and space
};

// The names FindFirstFileA lists in dir, "." and ".." left out.
std::set<std::string> Listed(const std::string& dir) {
  std::set<std::string> names;
  WIN32_FIND_DATA record;
  HANDLE find = FindFirstFileA((dir + "/*").c_str(), &record);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = record.cFileName;
    if (name != "." && name != "..") names.insert(name);
  } while (FindNextFileA(find, &record));
  FindClose(find);
  return names;
}

bool MakeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
  return CloseHandle(file) && ok;
}

std::string ReadText(const std::string& path) {
  FILE* stream = OpenTextFile(path.c_str(), "rt");
  if (!stream) return "<cannot open>";
  std::string text;
  for (int c; (c = fgetc(stream)) != EOF;) text += static_cast<char>(c);
  fclose(stream);
  return text;
}

// Every file call the walk makes, on one directory and one name below it.
void ExerciseCalls(const std::string& dir, const std::string& name) {
  const std::string file = dir + "/" + name, copy = dir + "/copy " + name,
                    moved = dir + "/moved " + name;
  ASSERT_TRUE(MakeFile(file, "<P>x</P>")) << file << ": " << GetLastError();
  EXPECT_EQ(Listed(dir), std::set<std::string>({name})) << name;
  DWORD attributes = GetFileAttributesA(file.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << name;
  EXPECT_TRUE(SetFileAttributesA(file.c_str(), attributes | FILE_ATTRIBUTE_READONLY)) << name;
  EXPECT_TRUE(SetFileAttributesA(file.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) << name;
  EXPECT_EQ(ReadText(file), "<P>x</P>") << name;
  ASSERT_TRUE(MakeFile(copy, "<P>x</P>")) << copy << ": " << GetLastError();
  EXPECT_TRUE(MoveFileExA(copy.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING)) << name;
  EXPECT_EQ(ReadText(moved), "<P>x</P>") << name;
  FILE* written = OpenTextFileDenyWriters((dir + "/log " + name).c_str(), "at");
  ASSERT_NE(written, nullptr) << name;
  fputs("line\n", written);
  fclose(written);
  EXPECT_EQ(Listed(dir),
            std::set<std::string>({name, "moved " + name, "log " + name}))
      << name;
  EXPECT_TRUE(DeleteFileA(moved.c_str())) << name;
  EXPECT_TRUE(DeleteFileA(file.c_str())) << name;
  EXPECT_TRUE(DeleteFileA((dir + "/log " + name).c_str())) << name;
  EXPECT_TRUE(Listed(dir).empty()) << name;
}

TEST(Utf8Paths, NamesInEveryScriptAreMadeFoundCopiedAndRemoved) {
  ScopedTempDir temp;
  for (const char* name : kNames) {
    const std::string dir = temp.File(std::string("dir ") + name);
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr)) << name << ": " << GetLastError();
    ExerciseCalls(dir, name);
    EXPECT_TRUE(RemoveDirectoryA(dir.c_str())) << name;
  }
}

TEST(Utf8Paths, FullPathsKeepTheName) {
  ScopedTempDir temp;
  for (const char* name : kNames) {
    char full[4096];
    char* filePart = nullptr;
    DWORD length = GetFullPathNameA(temp.File(name).c_str(), sizeof full, full, &filePart);
    ASSERT_GT(length, 0u) << name;
    ASSERT_LT(length, sizeof full) << name;
    ASSERT_NE(filePart, nullptr) << name;
    EXPECT_STREQ(filePart, name);
  }
}

// Directories of 50 characters below the temporary one until the path is at least length long.
std::string DeepDirectory(const std::string& base, size_t length) {
  std::string path = base;
  while (path.size() < length) {
    path += "/" + std::string(49, 'd') + "\xCE\xB1";  // a Greek letter in each
    EXPECT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path.size() << ": " << GetLastError();
  }
  return path;
}

// Removes the directories DeepDirectory made, deepest first: the runtime's own removal of the
// temporary directory takes the plain form on Windows, which cannot reach them.
void RemoveDeepDirectory(const std::string& base, std::string path) {
  while (path.size() > base.size()) {
    EXPECT_TRUE(RemoveDirectoryA(path.c_str())) << path.size() << ": " << GetLastError();
    path.erase(path.find_last_of('/'));
  }
}

TEST(Utf8Paths, PathsBeyondThePlainLimitReachEveryCall) {
  for (size_t length : {300u, 1000u, 3900u}) {
    ScopedTempDir temp;
    const std::string dir = DeepDirectory(temp.Path(), length);
    ExerciseCalls(dir, kNames[0]);
    char full[8192];
    DWORD fullLength = GetFullPathNameA(dir.c_str(), sizeof full, full, nullptr);
    EXPECT_GE(fullLength, dir.size() - temp.Path().size()) << length;
    EXPECT_LT(fullLength, sizeof full) << length;
    EXPECT_EQ(GetFullPathNameA(dir.c_str(), 10, full, nullptr), fullLength + 1)
        << "a buffer too small gets the size needed";
    RemoveDeepDirectory(temp.Path(), dir);
  }
}

TEST(Utf8Paths, ANameLongerThanAnyFileSystemKeepsSaysSo) {
  ScopedTempDir temp;
  const std::string path = temp.File(std::string(256, 'n') + ".htm");
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
}

}  // namespace
