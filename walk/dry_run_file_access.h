// The walker's file access of a dry run (--dry-run): it looks at sources and destinations as the
// real run does and checks what can be checked without writing (a source that can be opened, a
// destination directory that could be made), but creates, cleans, copies and changes nothing.
#pragma once

#include "walk/disk_file_access.h"

// The looks (IsSameFile, FindTreeOverlap, LookAtDestination) are the disk's own; what would
// write is replaced.
class cDryRunFileAccess : public cDiskFileAccess {
 public:
  // Reads the mark without keeping the source open: no clean or copy follows to take it.
  SourceLook LookAtSource(const char* path, const WIN32_FIND_DATA& entry) override;
  // True when the source can be opened for reading; false after the error line naming it on
  // standard error, as a real clean gives it. Writes nothing; sizes stay 0.
  bool Clean(cMarkupFilter& engine, DocumentKind kind, const char* name, DestinationWrite write,
             WrittenSizes& sizes) override;
  // True when the source can be opened for reading; false with the thread's last error set.
  bool Copy(DestinationWrite write, WrittenSizes& sizes) override;

 protected:
  // kDirectoryExists, or kDirectoryMade when it could be made: every part of path that exists
  // is a directory. kDirectoryNotMade, with the last error the system gives a real attempt,
  // when a file stands in its way. Makes nothing, so nothing is created empty.
  int MakeDirectoryOnDisk(const char* path, bool& createdEmpty) override;
};
