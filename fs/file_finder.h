// The directory enumerator of the tree walk, behind an interface: one enumeration at a time,
// the entry last found in a Win32 find record, and the paths of that entry. The real one is
// cWin32FileFinder (fs/win32_file_finder.h); tests may derive fakes.
#pragma once

#include "fs/cstring.h"
#include "fs/file_system.h"
#include "platform/win32_api.h"

class cFileFinder {
 public:
  // The finder reads paths through owner, which is not owned and must outlive it.
  explicit cFileFinder(cFileSystem* owner);
  virtual ~cFileFinder() = default;
  cFileFinder(const cFileFinder&) = delete;
  cFileFinder& operator=(const cFileFinder&) = delete;

  // Starts an enumeration of pattern (a path whose last component may hold wildcards), closing
  // any open one first; true when an entry was found and stands in the record. False when
  // nothing is there, or when it cannot be reached: then Failure() says why.
  virtual bool FindFirst(const char* pattern) = 0;
  // FindFirst of dir joined with pattern; a null pattern means AllFilesSpec().
  virtual bool FindFirstIn(const char* dir, const char* pattern) = 0;
  // The next entry into the record; false when there is none (or the enumeration failed).
  virtual bool FindNext() = 0;
  // Ends the enumeration; does nothing when none is open.
  virtual void Close() = 0;

  // The separator of the file system.
  char Separator() const { return fileSystem->separator; }
  // Forwarded to the file system.
  const char* AllFilesSpec() { return fileSystem->AllFilesSpec(); }
  bool HasWildcards(const char* text) { return fileSystem->HasWildcards(text); }

  // Read access to the record of the entry last found, the path strings and the file system.
  const WIN32_FIND_DATA& Record() const { return record; }
  const cString& SearchDir() const { return searchDir; }
  const cString& SearchDirFull() const { return searchDirFull; }
  const cString& FoundPath() const { return foundPath; }
  const cString& FoundFullPath() const { return foundFullPath; }
  cFileSystem* FileSystem() const { return fileSystem; }
  // Why the last FindFirst found nothing: ERROR_SUCCESS when it found an entry or nothing was
  // there, otherwise the Win32 error that kept it from looking (a directory that may not be
  // listed or entered, a path too long for the system).
  DWORD Failure() const { return failure; }

 protected:
  // After an entry was found: foundFullPath and foundPath become searchDirFull and searchDir
  // joined with the entry's name.
  void UpdateFoundPaths();

  // The entry last found (all bytes zero until the first); kept until the next one.
  WIN32_FIND_DATA record;
  // The directory part of the last successful pattern, as the caller gave it.
  cString searchDir;
  // The full path of searchDir.
  cString searchDirFull;
  // searchDir joined with the name of the entry last found.
  cString foundPath;
  // searchDirFull joined with that name.
  cString foundFullPath;
  // The file system that made the finder; not owned.
  cFileSystem* fileSystem;
  // Set by every FindFirst: ERROR_SUCCESS, or the error that kept it from looking.
  DWORD failure = ERROR_SUCCESS;
};
