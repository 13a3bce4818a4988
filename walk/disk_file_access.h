// The walker's file operations on the real disk, through the Win32 calls. Holds no state of its
// own (what it keeps between two calls is the calling thread's), so one object can serve any
// number of walks at once.
#pragma once

#include "walk/file_access.h"

class cDiskFileAccess : public cFileAccess {
 public:
  bool IsSameFile(const char* first, const char* second) override;
  DestinationLook LookAtDestination(const char* source, const WIN32_FIND_DATA& entry,
                                    const char* destination) override;
  int MakeDirectoryPath(const char* path) override;
  bool HasUtf32Mark(const char* path) override;
  bool Clean(cMarkupFilter& engine, const char* name, const char* source,
             const char* destination, WrittenSizes& sizes) override;
  bool Copy(const char* source, const char* destination, WrittenSizes& sizes) override;
};
