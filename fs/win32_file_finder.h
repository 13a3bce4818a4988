// The directory enumerator on FindFirstFileA, FindNextFileA and FindClose. One enumeration is
// open at a time; starting another closes the first.
#pragma once

#include "fs/file_finder.h"
#include "platform/win32_api.h"

class cWin32FileFinder : public cFileFinder {
 public:
  // Idle until the first FindFirst; owner is not owned and must outlive the finder.
  explicit cWin32FileFinder(cFileSystem* owner);
  // Closes an open enumeration without raising.
  ~cWin32FileFinder() override;

  // False when nothing matches or the directory is missing, and also, with Failure() set, when
  // what the pattern names cannot be reached (no right to list it, a path beyond the system's
  // limit): one such entry must never end a walk.
  bool FindFirst(const char* pattern) override;
  bool FindFirstIn(const char* dir, const char* pattern) override;
  // False at the end of the enumeration and on any failure alike.
  bool FindNext() override;
  // Raises a cExWin32 when FindClose fails; the handle is forgotten first either way.
  void Close() override;

 private:
  // The open enumeration, or INVALID_HANDLE_VALUE when idle.
  HANDLE handle;
};
