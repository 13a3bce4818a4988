// The Win32 file calls as the tool relies on them, on both targets: last-error codes, the
// read-only attribute, links, full paths, copies that replace and keep times, and file identity.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32_api.h"
#include "test_support/temp_dir.h"

namespace {

// Both spellings of the separator read alike.
std::string Slashed(std::string path) {
  // The parameter is a copy, so the change in place leaves the caller's string alone: "a\b/c"
  // comes back as "a/b/c".
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// The full path of path, spelt with '/'.
std::string Full(const std::string& path) {
  char buffer[MAX_PATH];
  // The result is 0 on failure, the length without the terminator when the path fits, and the size
  // needed when it does not. The two checks below tell these apart, so a length below the buffer
  // size means that the buffer holds the whole path.
  DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
  EXPECT_GT(length, 0u) << path;
  EXPECT_LT(length, sizeof buffer) << path;
  return Slashed(buffer);
}

// Opens the file with share mode 0, so on Windows it fails while another handle has the file open
// for reading or writing. Callers take the time before they open such a handle or after they close
// it.
FILETIME LastWriteTime(const std::string& path) {
  FILETIME time = {};
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // EXPECT rather than ASSERT, since a fatal assertion returns without a value and so fits only a
  // void function such as SetLastWriteTime.
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
  BY_HANDLE_FILE_INFORMATION status;
  EXPECT_TRUE(GetFileInformationByHandle(file, &status));
  time = status.ftLastWriteTime;
  CloseHandle(file);
  return time;
}

// The null pointers leave the creation and the last access time as they are. The handle is closed
// before returning, so that LastWriteTime can open the same file straight afterwards.
void SetLastWriteTime(const std::string& path, const FILETIME& time) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
  CloseHandle(file);
}

bool ReadOnly(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has all its bits set, the read-only one too. Without the first
  // comparison a missing file would count as read-only; with it the answer is false.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Runs a table of calls that must all fail and compares the code each leaves behind. The codes
// separate a missing last component from a missing directory above it: "none" gives
// ERROR_FILE_NOT_FOUND, "none/x" gives ERROR_PATH_NOT_FOUND.
TEST(FileApi, LastErrorCodesNameTheSituation) {
  ScopedTempDir temp;
  WriteBytes(temp.File("file.txt"), "x");
  ASSERT_TRUE(CreateDirectoryA(temp.File("dir").c_str(), nullptr));
  // Nothing is ever created at none, which several cases rely on.
  const std::string file = temp.File("file.txt"), none = temp.File("none");
  struct Case {
    const char* what;
    std::function<bool()> call;  // true when the call succeeded
    DWORD error;
  };
  // The lambdas hold references to temp, file and none, so the table must not outlive these
  // locals. The calls are made in the loop below, not while the table is built.
  const Case cases[] = {
      {"attributes of a missing file",
       [&] { return GetFileAttributesA(none.c_str()) != INVALID_FILE_ATTRIBUTES; },
       ERROR_FILE_NOT_FOUND},
      {"attributes below a missing directory",
       [&] { return GetFileAttributesA((none + "/x").c_str()) != INVALID_FILE_ATTRIBUTES; },
       ERROR_PATH_NOT_FOUND},
      {"an existing directory made again",
       [&] { return CreateDirectoryA(temp.File("dir").c_str(), nullptr) != 0; },
       ERROR_ALREADY_EXISTS},
      {"a directory where a file is", [&] { return CreateDirectoryA(file.c_str(), nullptr) != 0; },
       ERROR_ALREADY_EXISTS},
      {"a directory below a missing one",
       [&] { return CreateDirectoryA((none + "/sub").c_str(), nullptr) != 0; },
       ERROR_PATH_NOT_FOUND},
      {"a missing file opened",
       [&] {
         // On failure the && skips CloseHandle, so the code left by CreateFileA is still there for
         // the loop to read. On an unexpected success the handle is closed and the case reports
         // true.
         HANDLE h = CreateFileA(none.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
         return h != INVALID_HANDLE_VALUE && CloseHandle(h);
       },
       ERROR_FILE_NOT_FOUND},
      {"a directory opened as a file",
       [&] {
         // The flags are 0: a directory opens only with FILE_FLAG_BACKUP_SEMANTICS, as the
         // status-only test further down does it.
         HANDLE h = CreateFileA(temp.File("dir").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                0, nullptr);
         return h != INVALID_HANDLE_VALUE && CloseHandle(h);
       },
       ERROR_ACCESS_DENIED},
      {"a missing directory removed", [&] { return RemoveDirectoryA(none.c_str()) != 0; },
       ERROR_FILE_NOT_FOUND},
      {"a full directory removed",
       [&] { return RemoveDirectoryA(temp.Path().c_str()) != 0; }, ERROR_DIR_NOT_EMPTY},
      {"a file removed as a directory", [&] { return RemoveDirectoryA(file.c_str()) != 0; },
       ERROR_DIRECTORY},
      {"a change to a missing directory",
       [&] { return SetCurrentDirectoryA(none.c_str()) != 0; }, ERROR_FILE_NOT_FOUND},
      {"a name too long",
       [&] {
         // One component of 300 characters is over the usual limit of 255 for a single name, so
         // the name itself is refused before its existence matters.
         return GetFileAttributesA((temp.Path() + "/" + std::string(300, 'n')).c_str()) !=
                INVALID_FILE_ATTRIBUTES;
       },
       ERROR_FILENAME_EXCED_RANGE},
  };
  for (const Case& c : cases) {
    // Cleared for each case, since neighbours may expect the same code: two in a row want
    // ERROR_ALREADY_EXISTS, and the first one's could otherwise pass for the second's.
    SetLastError(0);
    bool ok = c.call();
    // Read before the expectations, because further calls may replace the thread's last error.
    DWORD error = GetLastError();
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

}  // namespace

namespace {

// Sets and clears the attribute through SetFileAttributesA and reads it back through ReadOnly,
// starting from a new file, which must be writable. FILE_ATTRIBUTE_NORMAL stands for no other
// attribute, so setting it clears the read-only bit.
TEST(FileApi, ReadOnlyAttributeFollowsTheOwnersWritePermission) {
  ScopedTempDir temp;
  std::string file = temp.File("page.htm");
  WriteBytes(file, "old");
  EXPECT_EQ(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_FALSE(ReadOnly(file));
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(ReadOnly(file));
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_FALSE(ReadOnly(file));
  EXPECT_NE(GetFileAttributesA(temp.Path().c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(GetFileAttributesA(temp.Path().c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(FileApi, FileTimesCountHundredNanosecondsSince1601) {
  ScopedTempDir temp;
  std::string file = temp.File("t.txt");
  WriteBytes(file, "t");
  // 1970-01-01 00:00:00 UTC, the POSIX epoch, in FILETIME units.
  FILETIME epoch = {0xD53E8000u, 0x019DB1DEu};
  // Writes the time through one handle and reads it through another, so the value must have
  // reached the file itself. Both halves are compared, since the count is 64 bits wide.
  SetLastWriteTime(file, epoch);
  FILETIME read = LastWriteTime(file);
  EXPECT_EQ(read.dwHighDateTime, epoch.dwHighDateTime);
  EXPECT_EQ(read.dwLowDateTime, epoch.dwLowDateTime);
  // FILETIME lists its low half first, so this is epoch plus one unit of 100 nanoseconds, the
  // smallest difference CompareFileTime has to order.
  FILETIME later = {epoch.dwLowDateTime + 1, epoch.dwHighDateTime};
  EXPECT_EQ(CompareFileTime(&epoch, &later), -1);
  EXPECT_EQ(CompareFileTime(&later, &epoch), 1);
}

// Two files of equal content and size must still be told apart, while two spellings of one path
// must lead to the same identity.
TEST(FileApi, SizeAndIdentityOfAnOpenFile) {
  ScopedTempDir temp;
  std::string file = temp.File("s.txt");
  WriteBytes(file, "12345");
  WriteBytes(temp.File("other.txt"), "12345");
  // Read sharing is needed here: first and again are open on the same file at the same time.
  auto open = [](const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE first = open(file), again = open(temp.File("./s.txt"));
  HANDLE other = open(temp.File("other.txt"));
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  ASSERT_NE(again, INVALID_HANDLE_VALUE);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  // Starts at a value other than 0, so the check below shows that GetFileSize wrote the high half.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(first, &high), 5u);
  EXPECT_EQ(high, 0u);
  BY_HANDLE_FILE_INFORMATION a = {}, b = {}, c = {};
  EXPECT_TRUE(GetFileInformationByHandle(first, &a));
  EXPECT_TRUE(GetFileInformationByHandle(again, &b));
  EXPECT_TRUE(GetFileInformationByHandle(other, &c));
  // A file is identified by its volume together with both halves of its index; an index alone
  // could occur on two volumes.
  auto same = [](const BY_HANDLE_FILE_INFORMATION& x, const BY_HANDLE_FILE_INFORMATION& y) {
    return x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
  };
  EXPECT_TRUE(same(a, b));
  EXPECT_FALSE(same(a, c));
  EXPECT_EQ(a.nFileSizeLow, 5u);
  for (HANDLE h : {first, again, other}) EXPECT_TRUE(CloseHandle(h));
}

// An access of 0 asks for neither reading nor writing, yet the handle must give the same size,
// time and identity as an ordinary reader of the file.
TEST(FileApi, StatusOnlyHandleTellsSizeTimeAndIdentity) {
  ScopedTempDir temp;
  std::string file = temp.File("s.txt");
  WriteBytes(file, "12345");
  // Taken before the handles below are opened, because LastWriteTime shares the file with no one
  // and would be refused while reader is open.
  FILETIME written = LastWriteTime(file);
  ASSERT_TRUE(CreateDirectoryA(temp.File("dir").c_str(), nullptr));
  auto open = [](const std::string& path, DWORD access, DWORD flags) {
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
  };
  HANDLE status = open(file, 0, FILE_FLAG_BACKUP_SEMANTICS);
  HANDLE reader = open(file, GENERIC_READ, FILE_ATTRIBUTE_NORMAL);
  ASSERT_NE(status, INVALID_HANDLE_VALUE);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(status, nullptr), 5u);
  BY_HANDLE_FILE_INFORMATION a = {}, b = {};
  EXPECT_TRUE(GetFileInformationByHandle(status, &a));
  EXPECT_TRUE(GetFileInformationByHandle(reader, &b));
  EXPECT_EQ(CompareFileTime(&a.ftLastWriteTime, &written), 0);
  EXPECT_EQ(a.nFileIndexLow, b.nFileIndexLow);
  EXPECT_EQ(a.nFileIndexHigh, b.nFileIndexHigh);
  EXPECT_EQ(a.dwVolumeSerialNumber, b.dwVolumeSerialNumber);
  EXPECT_EQ(a.nFileSizeLow, 5u);
  for (HANDLE h : {status, reader}) EXPECT_TRUE(CloseHandle(h));
  // A directory opens for its status with backup semantics only.
  HANDLE dir = open(temp.File("dir"), 0, FILE_FLAG_BACKUP_SEMANTICS);
  ASSERT_NE(dir, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(dir));
  // The same call as for dir but without backup semantics. GetLastError follows at once, before
  // another call can replace the code.
  EXPECT_EQ(open(temp.File("dir"), 0, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(open(temp.File("none"), 0, FILE_FLAG_BACKUP_SEMANTICS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// More status-only handles than the layer keeps at once still work, each with its own file.
TEST(FileApi, ManyStatusOnlyHandlesAtOnce) {
  ScopedTempDir temp;
  std::vector<HANDLE> handles;
  for (int i = 0; i < 100; ++i) {
    // File number i holds i bytes, so its size tells which file a handle belongs to. A handle
    // mixed up with that of another file would report the wrong number.
    std::string file = temp.File("f" + std::to_string(i));
    WriteBytes(file, std::string(i, 'x'));
    handles.push_back(CreateFileA(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    ASSERT_NE(handles.back(), INVALID_HANDLE_VALUE) << i;
  }
  // Sizes are asked for only after all the handles are open, so the first ones must have survived
  // the opening of the later ones. The file f0 is empty and must give 0.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(GetFileSize(handles[i], nullptr), DWORD(i)) << i;
  for (HANDLE h : handles) EXPECT_TRUE(CloseHandle(h));
}

// CREATE_ALWAYS succeeds both times, so only the last error tells a new file from one that was
// replaced. CREATE_NEW on the same name fails, and with a different code.
TEST(FileApi, CreateAlwaysReportsAnExistingFile) {
  ScopedTempDir temp;
  std::string file = temp.File("c.txt");
  HANDLE made = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  // Closed before the next open: with share mode 0 a second handle would be refused with a sharing
  // violation.
  CloseHandle(made);
  HANDLE again = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(again, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(again);
  SetLastError(0);
  EXPECT_EQ(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
}

TEST(FileApi, FullPathFoldsDotsByTheTextAlone) {
  ScopedTempDir temp;
  // The expected paths start from the full form of the directory, since temp.Path() may itself be
  // spelt in another way.
  std::string base = Full(temp.Path());
  struct Case {
    std::string path;
    std::string expected;
  };
  // In the first case "." goes and ".." takes "b" with it, so "/a/./b/../c" leaves "/a/c". A slash
  // at the end is kept, as in "/missing/x/", but "/a/." ends as "/a". None of these directories is
  // created.
  const Case cases[] = {
      {temp.Path() + "/a/./b/../c", base + "/a/c"},
      {temp.Path() + "\\a\\b\\..\\..\\c.htm", base + "/c.htm"},
      {temp.Path() + "//a///b", base + "/a/b"},
      {temp.Path() + "/missing/x/", base + "/missing/x/"},  // nothing needs to exist
      {temp.Path() + "/a/.", base + "/a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Full(c.path), c.expected) << c.path;

  // The current directory belongs to the whole process. The two relative results are stored first
  // and the old directory is put back before they are compared, so a mismatch cannot leave later
  // tests in the temporary directory.
  char before[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(sizeof before, before), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA(temp.Path().c_str()));
  std::string relative = Full("sub/../page.htm"), dot = Full(".");
  ASSERT_TRUE(SetCurrentDirectoryA(before));
  EXPECT_EQ(relative, base + "/page.htm");
  EXPECT_EQ(dot, base);
}

TEST(FileApi, FullPathAndCurrentDirectoryAskForTheSizeTheyNeed) {
  ScopedTempDir temp;
  std::string path = temp.File("name.htm");
  char big[MAX_PATH];
  char* name = nullptr;
  DWORD length = GetFullPathNameA(path.c_str(), sizeof big, big, &name);
  ASSERT_GT(length, 0u);
  // On success the count leaves out the terminator; name then points into big, at the last
  // component.
  EXPECT_EQ(length, std::string(big).size());
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "name.htm");

  // The file name alone has 8 characters and needs 9 with its terminator, so no path to it fits
  // here. The text put in beforehand shows that a refused call leaves the buffer untouched.
  char small[8] = "unused";
  EXPECT_EQ(GetFullPathNameA(path.c_str(), sizeof small, small, nullptr), length + 1);
  EXPECT_STREQ(small, "unused");
  // The exact boundary: for a path of 20 characters a size of 20 is one short and returns 21,
  // while a size of 21 is enough and returns 20.
  EXPECT_EQ(GetFullPathNameA(path.c_str(), length, big, nullptr), length + 1);
  EXPECT_EQ(GetFullPathNameA(path.c_str(), length + 1, big, nullptr), length);

  DWORD current = GetCurrentDirectoryA(sizeof big, big);
  ASSERT_GT(current, 0u);
  // The tests may run in a directory with a short path, which would fit into small. Only one of 8
  // characters or more is sure to be too long for it.
  if (current + 1 > sizeof small) {
    EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), current + 1);
  }
}

TEST(FileApi, SymbolicLinkIsAReparsePointWithItsTargetsAttributes) {
  ScopedTempDir temp;
  WriteBytes(temp.File("target.txt"), "t");
  ASSERT_TRUE(CreateDirectoryA(temp.File("dir").c_str(), nullptr));
  std::error_code error;
  std::filesystem::create_symlink(temp.File("target.txt"), temp.File("file-link"), error);
  // Creating links can need a privilege on Windows, so a refusal skips the test instead of failing
  // it.
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  std::filesystem::create_directory_symlink(temp.File("dir"), temp.File("dir-link"), error);
  std::filesystem::create_symlink(temp.File("missing"), temp.File("dangling"), error);
  // Set on the target after the links are made; the attributes of file-link must show it all the
  // same.
  ASSERT_TRUE(SetFileAttributesA(temp.File("target.txt").c_str(), FILE_ATTRIBUTE_READONLY));

  DWORD file = GetFileAttributesA(temp.File("file-link").c_str());
  DWORD dir = GetFileAttributesA(temp.File("dir-link").c_str());
  DWORD dangling = GetFileAttributesA(temp.File("dangling").c_str());
  // The whole words are compared, not single bits, so no further attribute may appear. A dangling
  // link has no target to take attributes from and shows the reparse point alone.
  EXPECT_EQ(file, static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(dir, static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(dangling, static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT));

  // A status-only handle describes the target, or with FILE_FLAG_OPEN_REPARSE_POINT the link.
  auto info = [&](const char* name, DWORD flags, BY_HANDLE_FILE_INFORMATION* out) {
    HANDLE h = CreateFileA(temp.File(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileInformationByHandle(h, out) != FALSE;
    CloseHandle(h);
    return ok;
  };
  BY_HANDLE_FILE_INFORMATION target = {}, followed = {}, link = {};
  ASSERT_TRUE(info("target.txt", 0, &target));
  ASSERT_TRUE(info("file-link", 0, &followed));
  ASSERT_TRUE(info("file-link", FILE_FLAG_OPEN_REPARSE_POINT, &link));
  EXPECT_EQ(followed.nFileIndexLow, target.nFileIndexLow);
  EXPECT_NE(link.nFileIndexLow, target.nFileIndexLow);
  EXPECT_NE(link.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  EXPECT_EQ(followed.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  // Without the flag the open goes through the link to a target that does not exist and fails.
  // With it, on the next line, the link itself is described.
  EXPECT_FALSE(info("dangling", 0, &link));
  EXPECT_TRUE(info("dangling", FILE_FLAG_OPEN_REPARSE_POINT, &link));
}

// The move that puts every finished destination in place: it replaces a file or a link standing
// at the new name (never the link's target) only when asked to, and never a directory. (Whether
// a read-only file is replaced differs between Windows and Wine; the walker clears it first.)
TEST(FileApi, MoveReplacesTheEntryAtTheNewNameOnlyWhenAllowed) {
  ScopedTempDir temp;
  const DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  struct Case {
    const char* what;
    // Turned into a std::string in the loop, so that it is compared by content and not by pointer.
    const char* standing;  // what stands at the new name: "file", "dir" or ""
    DWORD flags;
    bool moved;
    DWORD error;  // the last error when not moved
  };
  const Case cases[] = {
      {"nothing there", "", 0, true, 0},
      {"a file, replaced", "file", kReplace, true, 0},
      {"a file, not to be replaced", "file", 0, false, ERROR_ALREADY_EXISTS},
      {"a directory", "dir", kReplace, false, ERROR_ACCESS_DENIED},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Both names take the same number, and n goes up only with the second, so each case starts
    // with names not used before: from0 and to0, then from1 and to1.
    const std::string from = temp.File("from" + std::to_string(n));
    const std::string to = temp.File("to" + std::to_string(n++));
    WriteBytes(from, "new");
    const std::string standing = c.standing;
    if (standing == "file") WriteBytes(to, "old");
    if (standing == "dir") { ASSERT_TRUE(CreateDirectoryA(to.c_str(), nullptr)); }
    SetLastError(0);
    EXPECT_EQ(MoveFileExA(from.c_str(), to.c_str(), c.flags) != FALSE, c.moved) << c.what;
    if (c.moved) {
      EXPECT_EQ(ReadBytes(to), "new") << c.what;
      EXPECT_EQ(GetFileAttributesA(from.c_str()), INVALID_FILE_ATTRIBUTES) << c.what;
    } else {
      // A refused move must leave both ends as they were: the source still holds "new" and a
      // standing file still holds "old". A directory has no bytes to read, so it is left out of
      // the last check.
      EXPECT_EQ(GetLastError(), c.error) << c.what;
      EXPECT_EQ(ReadBytes(from), "new") << c.what;
      if (standing != "dir") { EXPECT_EQ(ReadBytes(to), "old") << c.what; }
    }
  }
}

TEST(FileApi, MoveAndDeleteActOnALinkNotOnItsTarget) {
  ScopedTempDir temp;
  WriteBytes(temp.File("target.txt"), "target");
  std::error_code error;
  std::filesystem::create_symlink(temp.File("target.txt"), temp.File("moved-over"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  std::filesystem::create_symlink(temp.File("target.txt"), temp.File("deleted"), error);
  WriteBytes(temp.File("new.txt"), "new");

  // Had the move written through the link, moved-over would also read "new", so that check alone
  // is not enough. The entry must no longer be a link, and target.txt must still hold its own text
  // at the end.
  ASSERT_TRUE(MoveFileExA(temp.File("new.txt").c_str(), temp.File("moved-over").c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(ReadBytes(temp.File("moved-over")), "new");
  EXPECT_FALSE(std::filesystem::is_symlink(temp.File("moved-over")));
  ASSERT_TRUE(DeleteFileA(temp.File("deleted").c_str()));
  // symlink_status looks at the entry itself, not at what it points to, so this asks whether the
  // link is gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp.File("deleted"))));
  EXPECT_EQ(ReadBytes(temp.File("target.txt")), "target");
}

TEST(FileApi, DeleteRefusesDirectoriesAndReadOnlyFiles) {
  ScopedTempDir temp;
  ASSERT_TRUE(CreateDirectoryA(temp.File("dir").c_str(), nullptr));
  WriteBytes(temp.File("locked.txt"), "l");
  WriteBytes(temp.File("plain.txt"), "p");
  ASSERT_TRUE(SetFileAttributesA(temp.File("locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  SetLastError(0);
  // The last error is cleared before each refused call, as two in a row expect ERROR_ACCESS_DENIED
  // and the second must set it itself.
  EXPECT_FALSE(DeleteFileA(temp.File("dir").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  SetLastError(0);
  EXPECT_FALSE(DeleteFileA(temp.File("locked.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  SetLastError(0);
  EXPECT_FALSE(DeleteFileA(temp.File("none.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(DeleteFileA(temp.File("plain.txt").c_str()));
  EXPECT_EQ(GetFileAttributesA(temp.File("plain.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  // Left read-only, the file would go on refusing deletion, as just shown, when the temporary
  // directory is cleared.
  SetFileAttributesA(temp.File("locked.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A temporary is made with CREATE_NEW: whatever stands at the name, a dangling link included,
// is refused rather than reused or followed.
TEST(FileApi, CreateNewRefusesAnyEntryThatStandsThere) {
  ScopedTempDir temp;
  WriteBytes(temp.File("file.txt"), "f");
  const std::string file = temp.File("file.txt");
  SetLastError(0);
  EXPECT_EQ(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  std::error_code error;
  std::filesystem::create_symlink(temp.File("missing"), temp.File("dangling"), error);
  // The skip stands after the check on an ordinary file, which therefore runs even where links
  // cannot be made.
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  SetLastError(0);
  EXPECT_EQ(CreateFileA(temp.File("dangling").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  // If the open had followed the link, it would have created the file the link names.
  EXPECT_FALSE(std::filesystem::exists(temp.File("missing")));
}

// Reads and writes of whole buffers, the end of the file reading as success with 0 bytes, and
// the type that tells an ordinary file from a pipe.
TEST(FileApi, ReadAndWriteMoveWholeBuffers) {
  ScopedTempDir temp;
  const std::string path = temp.File("data.bin");
  // The length is given because the text holds a NUL, at which a plain literal would end after
  // "a". The CR LF in it shows that neither writing nor reading translates line ends.
  const std::string bytes("a\0b\r\nc", 6);
  HANDLE out = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileType(out), static_cast<DWORD>(FILE_TYPE_DISK));
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  EXPECT_EQ(written, bytes.size());
  // Opened with share mode 0, so it has to be closed before the file can be opened again for
  // reading.
  CloseHandle(out);
  HANDLE in = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(in, INVALID_HANDLE_VALUE);
  char buffer[16];
  DWORD got = 0;
  // Asks for 16 bytes where the file has 6: a short read is a success, and got says how much of
  // the buffer counts.
  EXPECT_TRUE(ReadFile(in, buffer, sizeof buffer, &got, nullptr));
  EXPECT_EQ(std::string(buffer, got), bytes);
  // got still holds 6 from the read before, so the 0 expected next must come from this call.
  EXPECT_TRUE(ReadFile(in, buffer, sizeof buffer, &got, nullptr));
  EXPECT_EQ(got, 0u);
  CloseHandle(in);
}

}  // namespace
