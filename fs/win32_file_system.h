// The file-system interface on the Win32 API (on Linux, on our own Win32 layer over POSIX).
// Every failure of the system is raised as a cException; only MakeDirectoryPath reports first.
#pragma once

#include "fs/file_system.h"

class cWin32FileSystem : public cFileSystem {
 public:
  // Inserts the platform's own separator: '\' on Windows, '/' on Linux.
  cWin32FileSystem();

  // GetCurrentDirectoryA into a buffer that grows to fit, however long the path; raises when
  // the call fails.
  void GetCurDir(cString& out) override;
  // Raises a cExWin32 when SetCurrentDirectoryA fails.
  void SetCurDir(const char* path) override;
  // MakeDirectoryPath; a result of 0 (already reported) is raised as a cExRuntime.
  int MakeDir(const char* path, bool createParents) override;
  // Raises a cExWin32 when RemoveDirectoryA fails.
  void RemoveDir(const char* path) override;
  // QueryFullPath; raises a cExWin32 when it fails.
  void FullPath(const char* path, cString& out) override;
  // GetFullPathNameA into a buffer that grows to fit ("" is taken as "."); false with the last
  // error set when the call fails (a path longer than the system takes) or the path keeps
  // outgrowing the buffer (ERROR_FILENAME_EXCED_RANGE).
  bool QueryFullPath(const char* path, cString& out) override;
  void JoinPath(const char* dir, const char* name, cString& out) override;
  void FullJoinPath(const char* dir, const char* name, cString& out) override;
  // A new cWin32FileFinder, or null when no memory is left; the caller owns it.
  cFileFinder* NewFinder() override;
  // "*.*", which the Win32 enumeration takes to mean every entry.
  const char* AllFilesSpec() override;
  // True when text holds '*' or '?' anywhere; false for null.
  bool HasWildcards(const char* text) override;
};
