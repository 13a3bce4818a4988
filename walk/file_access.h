// The file operations of the per-file decision, behind one interface, so that the decision can
// run on the real disk (cDiskFileAccess) or on a fake that records every call.
#pragma once

#include <memory>

#include "markup/document_kind.h"
#include "walk/file_operations.h"
#include "walk/replace_destination.h"
#include "walk/tree_overlap.h"

class cMarkupFilter;

// What the look at a source's first bytes found, with the source as the look left it.
struct SourceLook {
  bool utf32 = false;                   // it begins with a UTF-32 byte-order mark: the engine
                                        // cannot clean it
  std::unique_ptr<cSourceFile> opened;  // the source, open with its first block read, for the
                                        // Clean or Copy that follows; null when it could not be
                                        // opened or read (their own open names the reason)
};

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
  // Opens the source for a look at its first bytes and hands it back for the Clean or Copy of it
  // that follows, so that a page is opened and its start read once; entry is the source's record
  // in its directory's listing, which spares asking for what it tells.
  virtual SourceLook LookAtSource(const char* path, const WIN32_FIND_DATA& entry) = 0;
  // Cleans write's source, a document of kind (name is the file's own name), into its
  // destination with engine, replacing it whole with the source's last-write time, and gives the
  // sizes written; false when it failed, the destination as it was and the file named with the
  // reason on standard error.
  virtual bool Clean(cMarkupFilter& engine, DocumentKind kind, const char* name,
                     DestinationWrite write, WrittenSizes& sizes) = 0;
  // Copies write's source over its destination likewise; false with the thread's last error set
  // when the copy failed, the destination as it was.
  virtual bool Copy(DestinationWrite write, WrittenSizes& sizes) = 0;
};
