// cWin32FileSystem: directory operations, full paths and finders on the Win32 API.
#include "fs/win32_file_system.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "fs/make_directory_path.h"
#include "fs/path_utils.h"
#include "fs/win32_file_finder.h"
#include "platform/win32_api.h"
#include "support/raise.h"

namespace {

// Passed with a line number in every SourceLocation raised here; MakeDirectoryPath reports under
// its own tag.
const char kModuleTag[] = "MA003311229";
// Lines printed with the raises of each operation.
constexpr int32_t kGetCurDirLine = 58;
constexpr int32_t kSetCurDirLine = 68;
constexpr int32_t kMakeDirLine = 77;
constexpr int32_t kRemoveDirLine = 85;
constexpr int32_t kFullPathLine = 103;
constexpr int32_t kFullPathSizeLine = 105;

}  // namespace

cWin32FileSystem::cWin32FileSystem() : cFileSystem(kPathSeparator) {}

void cWin32FileSystem::GetCurDir(cString& out) {
  char buffer[MAX_PATH];
  // On success the result leaves out the terminator; when the buffer is too small it is the size
  // needed, terminator included. With MAX_PATH 260, a 259-character directory returns 259 and
  // passes, while one of 260 returns 261 and is raised.
  DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  if (length == 0) RaiseWin32Error(SourceLocation{kModuleTag, kGetCurDirLine}, "GetCurrentDirectory()");
  // A directory that does not fit leaves the buffer unfilled: raised, never returned cut.
  if (length >= sizeof buffer)
    RaiseRuntimeError(SourceLocation{kModuleTag, kGetCurDirLine}, "Path buffer too small (%lu required)",
                      static_cast<unsigned long>(length));
  out.Assign(buffer);
}

// The current directory belongs to the whole process, so this changes what later relative paths
// resolve to, in FullPath too.
void cWin32FileSystem::SetCurDir(const char* path) {
  if (!SetCurrentDirectoryA(path))
    RaiseWin32Error(SourceLocation{kModuleTag, kSetCurDirLine}, "SetCurrentDirectory(%s)", path);
}

int cWin32FileSystem::MakeDir(const char* path, bool createParents) {
  int result = MakeDirectoryPath(path, createParents);
  // Parents already created stay on disk when this raises.
  if (result == kDirectoryNotMade)
    RaiseRuntimeError(SourceLocation{kModuleTag, kMakeDirLine}, "Cannot create directory %s", path);
  return result;
}

void cWin32FileSystem::RemoveDir(const char* path) {
  if (!RemoveDirectoryA(path))
    RaiseWin32Error(SourceLocation{kModuleTag, kRemoveDirLine}, "RemoveDirectory(%s)", path);
}

void cWin32FileSystem::FullPath(const char* path, cString& out) {
  // A finder pattern without a directory, such as "*.htm", leaves searchDir empty, and this turns
  // it into the current directory.
  if (!path || !path[0]) path = ".";
  char buffer[MAX_PATH];
  LPSTR filePart = nullptr;
  DWORD length = GetFullPathNameA(path, sizeof buffer, buffer, &filePart);
  if (length == 0) RaiseWin32Error(SourceLocation{kModuleTag, kFullPathLine}, "GetFullPathName(%s)", path);
  // On success the length excludes the terminator; a larger answer is the size required.
  if (length >= sizeof buffer)
    RaiseRuntimeError(SourceLocation{kModuleTag, kFullPathSizeLine}, "Path buffer too small (%lu required)",
                      static_cast<unsigned long>(length));
  // out is written only here, so a raise leaves it unchanged and path may point into it.
  out.Assign(buffer);
}

void cWin32FileSystem::JoinPath(const char* dir, const char* name, cString& out) {
  ::JoinPath(dir, name, out, separator);
}

void cWin32FileSystem::FullJoinPath(const char* dir, const char* name, cString& out) {
  // The free JoinPath clears its output first, so joining into a local lets out share storage with
  // dir or name.
  cString joined;
  JoinPath(dir, name, joined);
  FullPath(joined.Str(), out);
}

cFileFinder* cWin32FileSystem::NewFinder() { return new (std::nothrow) cWin32FileFinder(this); }

// Meant for the find calls only: WildcardMatch would take this pattern to match just names with
// exactly one dot.
const char* cWin32FileSystem::AllFilesSpec() { return "*.*"; }

bool cWin32FileSystem::HasWildcards(const char* text) { return text && strpbrk(text, "*?"); }
