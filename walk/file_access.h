// The file operations of the per-file decision, behind one interface, so that the decision can
// run on the real disk (cDiskFileAccess) or on a fake that records every call.
#pragma once

#include "markup/document_kind.h"
#include "walk/file_operations.h"
#include "walk/replace_destination.h"
#include "walk/tree_overlap.h"

class cMarkupFilter;

class cFileAccess {
 public:
  virtual ~cFileAccess() {}
  // True when both paths name the same existing file or directory.
  virtual bool IsSameFile(const char* first, const char* second) = 0;
  // How the output directory lies to the walked root (full paths): FindTreeOverlap of
  // tree_overlap.h. Once per walk.
  virtual TreeOverlap FindTreeOverlap(const char* root, const char* output) = 0;
  // Whether the destination, in another directory than its source, is the source itself,
  // whether the source (found as entry) is newer, and whether a directory stands in the
  // destination's place: LookAtDestination of file_operations.h.
  virtual DestinationLook LookAtDestination(const char* source, const WIN32_FIND_DATA& entry,
                                            const char* destination) = 0;
  // Creates the directory with its missing parents; a result of MakeDirectoryPath. Each path is
  // made once however many files it receives: one made or found before answers kDirectoryExists
  // without a look, one that could not be made is tried again.
  virtual int MakeDirectoryPath(const char* path) = 0;
  // True when the file begins with a UTF-32 byte-order mark: the engine cannot clean it. The
  // Clean or Copy of path that follows on the thread may take over the file as it was opened.
  virtual bool HasUtf32Mark(const char* path) = 0;
  // Cleans source, a document of kind, into destination with engine, replacing it whole with
  // the source's last-write time, and gives the sizes written; false when it failed, the
  // destination as it was and the file named with the reason on standard error.
  virtual bool Clean(cMarkupFilter& engine, DocumentKind kind, const char* name, const char* source,
                     const char* destination, WrittenSizes& sizes) = 0;
  // Copies source over destination likewise; false with the thread's last error set when the
  // copy failed, the destination as it was.
  virtual bool Copy(const char* source, const char* destination, WrittenSizes& sizes) = 0;
};
