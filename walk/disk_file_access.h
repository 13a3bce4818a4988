// The walker's file operations on the real disk, through the Win32 calls. Its only state is the
// record of the directories it made and what it made in them, which spares makings and the look
// at a destination that can only find nothing; one object serves one walk, every write of which
// goes through it.
#pragma once

#include "walk/file_access.h"
#include "walk/made_directories.h"

class cDiskFileAccess : public cFileAccess {
 public:
  bool IsSameFile(const char* first, const char* second) override;
  TreeOverlap FindTreeOverlap(const char* root, const char* output) override;
  DestinationLook LookAtDestination(const char* source, const WIN32_FIND_DATA& entry,
                                    const char* destination) override;
  // Makes path once, through MakeDirectoryOnDisk, as the record of made directories allows.
  int MakeDirectoryPath(const char* path) final;
  SourceLook LookAtSource(const char* path, const WIN32_FIND_DATA& entry) override;
  bool Clean(cMarkupFilter& engine, DocumentKind kind, const char* name, DestinationWrite write,
             WrittenSizes& sizes) override;
  bool Copy(DestinationWrite write, WrittenSizes& sizes) override;

 protected:
  // Makes path with its missing parents on the disk: a result of MakeDirectoryPath, the last
  // error set on failure; createdEmpty receives whether path itself was created here, empty.
  virtual int MakeDirectoryOnDisk(const char* path, bool& createdEmpty);

 private:
  // The paths made or found, the directories this object created empty and the names it made
  // in them since.
  cMadeDirectories made_;
};
