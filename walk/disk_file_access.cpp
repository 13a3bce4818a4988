// Each operation of the walker's file access is one call of the file layers below.
#include "walk/disk_file_access.h"

#include "fs/make_directory_path.h"
#include "markup/document_encoding.h"
#include "markup/markup_filter.h"
#include "platform/win32_api.h"
#include "walk/file_identity.h"
#include "walk/file_operations.h"
#include "walk/replace_destination.h"

bool cDiskFileAccess::IsSameFile(const char* first, const char* second) {
  return ::IsSameFile(first, second);
}

DestinationLook cDiskFileAccess::LookAtDestination(const char* source,
                                                   const WIN32_FIND_DATA& entry,
                                                   const char* destination) {
  return ::LookAtDestination(source, entry, destination);
}

int cDiskFileAccess::MakeDirectoryPath(const char* path) { return ::MakeDirectoryPath(path, true); }

bool cDiskFileAccess::HasUtf32Mark(const char* path) {
  return ReadDocumentEncoding(path) == DocumentEncoding::kUtf32;
}

// Both write a temporary beside the destination and move it over the destination when complete.
bool cDiskFileAccess::Clean(cMarkupFilter& engine, const char*, const char* source,
                            const char* destination, WrittenSizes& sizes) {
  return CleanIntoDestination(engine, source, destination, sizes);
}

bool cDiskFileAccess::Copy(const char* source, const char* destination, WrittenSizes& sizes) {
  DWORD error = ERROR_SUCCESS;
  if (CopyIntoDestination(source, destination, sizes, error)) return true;
  SetLastError(error);
  return false;
}
