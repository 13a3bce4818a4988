// Each operation of the walker's file access is one call of the file layers below, and each that
// makes a name in a directory notes it first. The source that HasUtf32Mark opens and reads into
// is kept for the clean or copy of that file that comes next on the same thread, so that a page
// is opened and its start read once.
#include "walk/disk_file_access.h"

#include <cstring>
#include <memory>
#include <new>

#include "fs/make_directory_path.h"
#include "markup/document_encoding.h"
#include "markup/markup_filter.h"
#include "platform/win32_api.h"
#include "walk/file_identity.h"
#include "walk/file_operations.h"
#include "walk/replace_destination.h"
#include "walk/source_file.h"

namespace {

// The source that HasUtf32Mark opened on this thread, with its first block read; null when none.
// NOTE: a plain pointer, taken by the clean or copy that always follows: a thread-local object
// with a destructor made the Windows build fault when a worker thread ended (under Wine).
thread_local cSourceFile* tLookedAtSource = nullptr;

// The source kept for path, or null (and any other kept source closed).
std::unique_ptr<cSourceFile> TakeLookedAtSource(const char* path) {
  std::unique_ptr<cSourceFile> source(tLookedAtSource);
  tLookedAtSource = nullptr;
  if (source && strcmp(source->Path(), path) != 0) source.reset();
  return source;
}

}  // namespace

bool cDiskFileAccess::IsSameFile(const char* first, const char* second) {
  return ::IsSameFile(first, second);
}

TreeOverlap cDiskFileAccess::FindTreeOverlap(const char* root, const char* output) {
  return ::FindTreeOverlap(root, output);
}

DestinationLook cDiskFileAccess::LookAtDestination(const char* source,
                                                   const WIN32_FIND_DATA& entry,
                                                   const char* destination) {
  // Nothing there: neither the source, nor a directory, nor a time to be newer than.
  if (made_.IsVacant(destination, entry.cFileName)) return DestinationLook();
  return ::LookAtDestination(source, entry, destination);
}

int cDiskFileAccess::MakeDirectoryPath(const char* path) {
  int result;
  DWORD error;
  {
    cMadeDirectories::cMaking making(made_, path);
    if (making.MadeBefore()) return kDirectoryExists;
    bool createdEmpty = false;
    result = MakeDirectoryOnDisk(path, createdEmpty);
    error = GetLastError();
    making.Finish(result != kDirectoryNotMade, createdEmpty);
  }
  // Locks may change the last error on their way, and it tells the caller why a making failed.
  SetLastError(error);
  return result;
}

int cDiskFileAccess::MakeDirectoryOnDisk(const char* path, bool& createdEmpty) {
  return ::MakeDirectoryPath(path, true, &createdEmpty);
}

bool cDiskFileAccess::HasUtf32Mark(const char* path) {
  TakeLookedAtSource("");
  std::unique_ptr<cSourceFile> source(new (std::nothrow) cSourceFile);
  // A file that cannot be opened or read is no UTF-32 page: its clean names the reason.
  if (!source || !source->Open(path) || !source->ReadFirstBlock()) return false;
  bool utf32 = DetectDocumentEncoding(source->FirstBytes(), source->FirstSize()) ==
               DocumentEncoding::kUtf32;
  tLookedAtSource = source.release();
  return utf32;
}

// Both write a temporary beside the destination and move it over the destination when complete.
bool cDiskFileAccess::Clean(cMarkupFilter& engine, DocumentKind kind, const char*,
                            const char* source, const char* destination, WrittenSizes& sizes) {
  made_.NoteEntry(destination);
  return CleanIntoDestination(engine, kind, source, destination, sizes, TakeLookedAtSource(source));
}

bool cDiskFileAccess::Copy(const char* source, const char* destination, WrittenSizes& sizes) {
  made_.NoteEntry(destination);
  DWORD error = ERROR_SUCCESS;
  if (CopyIntoDestination(source, destination, sizes, error, TakeLookedAtSource(source)))
    return true;
  SetLastError(error);
  return false;
}
