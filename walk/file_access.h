// The file operations of the per-file decision, behind one interface, so that the decision can
// run on the real disk (cDiskFileAccess) or on a fake that records every call.
#pragma once

#include "walk/file_operations.h"

class cMarkupFilter;

class cFileAccess {
 public:
  virtual ~cFileAccess() {}
  // True when both paths name the same existing file or directory.
  virtual bool IsSameFile(const char* first, const char* second) = 0;
  // Whether the destination is the source itself, and whether the source is newer, from one
  // look at the destination and, when it exists, one at the source.
  virtual DestinationLook LookAtDestination(const char* source, const char* destination) = 0;
  // Creates the directory with its missing parents; a result of MakeDirectoryPath.
  virtual int MakeDirectoryPath(const char* path) = 0;
  // Makes an existing destination file replaceable; false for a directory or on failure.
  virtual bool PrepareDestination(const char* destination) = 0;
  // True when the file begins with a UTF-32 byte-order mark: the engine cannot clean it.
  virtual bool HasUtf32Mark(const char* path) = 0;
  // Cleans source into destination with engine; false when it failed (reported by the engine).
  virtual bool Clean(cMarkupFilter& engine, const char* name, const char* source,
                     const char* destination) = 0;
  // Gives the destination the source's last-write time; true when that worked.
  virtual bool CopyLastWriteTime(const char* source, const char* destination) = 0;
  // Copies source over destination, keeping its last-write time; false with the thread's last
  // error set when the copy failed.
  virtual bool Copy(const char* source, const char* destination) = 0;
  // The file's size (its low 32 bits), or 0 when it cannot be opened.
  virtual unsigned FileSize(const char* path) = 0;
};
