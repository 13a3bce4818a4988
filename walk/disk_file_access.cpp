// Each operation of the walker's file access is one call of the file layers below.
#include "walk/disk_file_access.h"

#include "fs/make_directory_path.h"
#include "markup/document_encoding.h"
#include "markup/markup_filter.h"
#include "platform/win32_api.h"
#include "walk/file_identity.h"
#include "walk/file_operations.h"

bool cDiskFileAccess::IsSameFile(const char* first, const char* second) {
  return ::IsSameFile(first, second);
}

DestinationLook cDiskFileAccess::LookAtDestination(const char* source, const char* destination) {
  return ::LookAtDestination(source, destination);
}

int cDiskFileAccess::MakeDirectoryPath(const char* path) { return ::MakeDirectoryPath(path, true); }

bool cDiskFileAccess::PrepareDestination(const char* destination) {
  return ::PrepareDestination(destination);
}

bool cDiskFileAccess::HasUtf32Mark(const char* path) {
  return ReadDocumentEncoding(path) == DocumentEncoding::kUtf32;
}

bool cDiskFileAccess::Clean(cMarkupFilter& engine, const char* name, const char* source,
                            const char* destination) {
  return engine.CleanFile(name, source, destination);
}

bool cDiskFileAccess::CopyLastWriteTime(const char* source, const char* destination) {
  return ::CopyLastWriteTime(source, destination);
}

// An existing destination is overwritten; the copy keeps the source's last-write time.
bool cDiskFileAccess::Copy(const char* source, const char* destination) {
  return CopyFileA(source, destination, FALSE) != FALSE;
}

unsigned cDiskFileAccess::FileSize(const char* path) { return QueryFileSize(path); }
