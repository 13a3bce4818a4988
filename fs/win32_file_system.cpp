// cWin32FileSystem: directory operations, full paths and finders on the Win32 API.
#include "fs/win32_file_system.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "fs/make_directory_path.h"
#include "fs/path_utils.h"
#include "fs/win32_file_finder.h"
#include "platform/win32_api.h"
#include "support/raise.h"

namespace {

const char kModuleTag[] = "MA003311229";
// Lines printed with the raises of each operation.
constexpr int32_t kGetCurDirLine = 58;
constexpr int32_t kSetCurDirLine = 68;
constexpr int32_t kMakeDirLine = 77;
constexpr int32_t kRemoveDirLine = 85;
constexpr int32_t kFullPathLine = 103;
// Buffers grow to the size a call asks for; a path that outgrows them again this often (the
// current directory renamed meanwhile) fails instead of being asked for once more.
constexpr int kSizeAttempts = 3;

}  // namespace

cWin32FileSystem::cWin32FileSystem() : cFileSystem(kPathSeparator) {}

void cWin32FileSystem::GetCurDir(cString& out) {
  std::vector<char> buffer(MAX_PATH);
  for (int attempt = 0;; ++attempt) {
    DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0)
      RaiseWin32Error(SourceLocation{kModuleTag, kGetCurDirLine}, "GetCurrentDirectory()");
    if (length < buffer.size()) {
      out.Assign(buffer.data());
      return;
    }
    // The answer is the size needed; a directory that keeps growing under us is raised, never
    // returned cut.
    if (attempt == kSizeAttempts)
      RaiseRuntimeError(SourceLocation{kModuleTag, kGetCurDirLine},
                        "Path buffer too small (%lu required)", static_cast<unsigned long>(length));
    buffer.resize(length);
  }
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
  if (!path || !path[0]) path = ".";
  if (!QueryFullPath(path, out))
    RaiseWin32Error(SourceLocation{kModuleTag, kFullPathLine}, "GetFullPathName(%s)", path);
}

bool cWin32FileSystem::QueryFullPath(const char* path, cString& out) {
  if (!path || !path[0]) path = ".";
  std::vector<char> buffer(MAX_PATH);
  for (int attempt = 0; attempt <= kSizeAttempts; ++attempt) {
    LPSTR filePart = nullptr;
    DWORD length = GetFullPathNameA(path, static_cast<DWORD>(buffer.size()), buffer.data(), &filePart);
    if (length == 0) return false;
    // On success the length excludes the terminator; a larger answer is the size required.
    if (length < buffer.size()) {
      out.Assign(buffer.data());
      return true;
    }
    buffer.resize(length);
  }
  SetLastError(ERROR_FILENAME_EXCED_RANGE);
  return false;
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
