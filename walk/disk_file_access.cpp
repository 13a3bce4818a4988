// Each operation of the walker's file access is one call of the file layers below, and each that
// makes a name in a directory notes it first.
#include "walk/disk_file_access.h"

#include <memory>
#include <new>
#include <utility>

#include "fs/make_directory_path.h"
#include "markup/document_encoding.h"
#include "markup/markup_filter.h"
#include "platform/win32_api.h"
#include "walk/file_identity.h"
#include "walk/file_operations.h"
#include "walk/replace_destination.h"
#include "walk/source_file.h"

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

SourceLook cDiskFileAccess::LookAtSource(const char* path, const WIN32_FIND_DATA& entry) {
  SourceLook look;
  std::unique_ptr<cSourceFile> source(new (std::nothrow) cSourceFile);
  // A file that cannot be opened or read is no UTF-32 page: its clean names the reason.
  if (!source || !source->Open(path, entry) || !source->ReadFirstBlock()) return look;
  look.utf32 = DetectDocumentEncoding(source->FirstBytes(), source->FirstSize()) ==
               DocumentEncoding::kUtf32;
  look.opened = std::move(source);
  return look;
}

// Both write a temporary beside the destination and move it over the destination when complete.
bool cDiskFileAccess::Clean(cMarkupFilter& engine, DocumentKind kind, const char*,
                            DestinationWrite write, WrittenSizes& sizes) {
  made_.NoteEntry(write.destination);
  return CleanIntoDestination(engine, kind, std::move(write), sizes);
}

bool cDiskFileAccess::Copy(DestinationWrite write, WrittenSizes& sizes) {
  made_.NoteEntry(write.destination);
  DWORD error = ERROR_SUCCESS;
  if (CopyIntoDestination(std::move(write), sizes, error)) return true;
  SetLastError(error);
  return false;
}
