// The parts of cFileFinder that every finder shares: the cleared record and the found paths.
#include "fs/file_finder.h"

#include <cstring>

#include "fs/path_utils.h"

cFileFinder::cFileFinder(cFileSystem* owner) : fileSystem(owner) {
  memset(&record, 0, sizeof record);
}

void cFileFinder::UpdateFoundPaths() {
  ::JoinPath(searchDirFull.Str(), record.cFileName, foundFullPath, Separator());
  ::JoinPath(searchDir.Str(), record.cFileName, foundPath, Separator());
}
