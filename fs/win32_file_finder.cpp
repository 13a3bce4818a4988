// cWin32FileFinder: one directory enumeration at a time over the Win32 find calls.
#include "fs/win32_file_finder.h"

#include <cstdint>

#include "fs/path_utils.h"
#include "support/raise.h"

namespace {

const char kModuleTag[] = "MA003301044";
// Line printed with the raise of Close.
constexpr int32_t kCloseLine = 121;

}  // namespace

cWin32FileFinder::cWin32FileFinder(cFileSystem* owner)
    : cFileFinder(owner), handle(INVALID_HANDLE_VALUE) {}

// NOTE: a destructor must not raise (it also runs while an exception passes), so a failed
// FindClose here is dropped; Close, called by the walk itself, raises it.
cWin32FileFinder::~cWin32FileFinder() {
  if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
}

bool cWin32FileFinder::FindFirst(const char* pattern) {
  Close();
  failure = ERROR_SUCCESS;
  handle = FindFirstFileA(pattern, &record);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND &&
        error != ERROR_NO_MORE_FILES)
      failure = error;
    return false;
  }
  searchDir.Assign(pattern);
  ParentDirectory(searchDir.Str());
  if (!fileSystem->QueryFullPath(searchDir.Str(), searchDirFull)) {
    // Found, but with no full path the system gives (too long for it): not to be reached.
    failure = GetLastError();
    Close();
    return false;
  }
  UpdateFoundPaths();
  return true;
}

bool cWin32FileFinder::FindFirstIn(const char* dir, const char* pattern) {
  if (!pattern) pattern = AllFilesSpec();
  cString joined;
  ::JoinPath(dir, pattern, joined, Separator());
  return FindFirst(joined.Str());
}

bool cWin32FileFinder::FindNext() {
  if (handle == INVALID_HANDLE_VALUE) return false;
  if (!FindNextFileA(handle, &record)) return false;
  UpdateFoundPaths();
  return true;
}

void cWin32FileFinder::Close() {
  if (handle == INVALID_HANDLE_VALUE) return;
  HANDLE open = handle;
  handle = INVALID_HANDLE_VALUE;
  if (!FindClose(open))
    RaiseWin32Error(SourceLocation{kModuleTag, kCloseLine}, "FindClose(0x%08X)",
                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(open)));
}
