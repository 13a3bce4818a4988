// The directory operations the tree walk needs, behind an interface, so that the walk never
// calls the operating system itself and can be tested on an in-memory tree. The real one is
// cWin32FileSystem (fs/win32_file_system.h).
#pragma once

#include "fs/cstring.h"

class cFileFinder;

class cFileSystem {
 public:
  explicit cFileSystem(char separatorToInsert) : separator(separatorToInsert) {}
  virtual ~cFileSystem() = default;
  cFileSystem(const cFileSystem&) = delete;
  cFileSystem& operator=(const cFileSystem&) = delete;

  // out receives the current directory.
  virtual void GetCurDir(cString& out) = 0;
  // Makes path the current directory.
  virtual void SetCurDir(const char* path) = 0;
  // Creates the directory path (with its missing parents when createParents is set); returns
  // 1 when it was already there and 2 when it was made. A failure is raised, never returned.
  virtual int MakeDir(const char* path, bool createParents) = 0;
  // Removes the empty directory path.
  virtual void RemoveDir(const char* path) = 0;
  // out receives the full path of path; an empty path means the current directory.
  virtual void FullPath(const char* path, cString& out) = 0;
  // FullPath that answers instead of raising: false, with the last error set, when the system
  // cannot give the full path (one too long for it), so that the walk can go on without it.
  virtual bool QueryFullPath(const char* path, cString& out) = 0;
  // out receives dir and name joined with separator (at most one at the seam).
  virtual void JoinPath(const char* dir, const char* name, cString& out) = 0;
  // out receives the full path of dir joined with name.
  virtual void FullJoinPath(const char* dir, const char* name, cString& out) = 0;
  // A new finder bound to this file system, or null when no memory is left. The caller owns
  // it and deletes it (through its virtual destructor) before this file system goes.
  virtual cFileFinder* NewFinder() = 0;
  // The pattern that matches every entry of a directory.
  virtual const char* AllFilesSpec() = 0;
  // True when text holds a wildcard character anywhere.
  virtual bool HasWildcards(const char* text) = 0;

  // The separator that JoinPath inserts; set at construction.
  const char separator;
};
