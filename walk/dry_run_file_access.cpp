// A dry run's file access: every look of the real run, every write left out.
#include "walk/dry_run_file_access.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fs/cstring.h"
#include "fs/make_directory_path.h"
#include "fs/path_utils.h"
#include "markup/document_encoding.h"
#include "platform/text_file.h"
#include "platform/win32_api.h"
#include "support/held_output.h"

int cDryRunFileAccess::MakeDirectoryOnDisk(const char* path, bool& createdEmpty) {
  createdEmpty = false;
  cString directory(path);
  StripTrailingSeparator(directory.Str());
  DWORD attributes = GetFileAttributesA(directory.Str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return kDirectoryExists;
    // The error the system gives for making a directory where a file stands.
    SetLastError(ERROR_DIRECTORY);
    return kDirectoryNotMade;
  }
  cString parent(directory.Str());
  ParentDirectory(parent.Str());
  // The top of a relative path, or a root: the real run would make what is missing below it.
  if (parent.Str()[0] == '\0' || strcmp(parent.Str(), directory.Str()) == 0) return kDirectoryMade;
  bool parentCreated;
  if (MakeDirectoryOnDisk(parent.Str(), parentCreated) != kDirectoryNotMade) return kDirectoryMade;
  // A file above it: the system finds no path to make it in.
  SetLastError(ERROR_PATH_NOT_FOUND);
  return kDirectoryNotMade;
}

SourceLook cDryRunFileAccess::LookAtSource(const char* path, const WIN32_FIND_DATA&) {
  SourceLook look;
  look.utf32 = ReadDocumentEncoding(path) == DocumentEncoding::kUtf32;
  return look;
}

bool cDryRunFileAccess::Clean(cMarkupFilter&, DocumentKind, const char*, DestinationWrite write,
                              WrittenSizes&) {
  FILE* file = OpenTextFile(write.source, "rt");
  if (!file) {
    WriteErrorLine(write.source, errno);
    return false;
  }
  fclose(file);
  return true;
}

bool cDryRunFileAccess::Copy(DestinationWrite write, WrittenSizes&) {
  HANDLE file = CreateFileA(write.source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}
