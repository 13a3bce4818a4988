// The answers of cFakeFileAccess, each from the set that names its path.
#include "test_support/fake_file_access.h"

#include <algorithm>

#include "fs/make_directory_path.h"

// Answers come from sets and maps searched for the exact path text, so a path spelled with the
// other separator finds nothing. Record joins the operation and its arguments with single spaces
// and leaves out an empty second or third one. Operations record before they answer, except
// MakeDirectoryPath, which first looks through the earlier entries, and FindTreeOverlap, which
// adds none.
void cFakeFileAccess::Record(const std::string& operation, const std::string& first,
                             const std::string& second, const std::string& third) {
  std::string call = operation + " " + first;
  if (!second.empty()) call += " " + second;
  if (!third.empty()) call += " " + third;
  calls.push_back(call);
}

bool cFakeFileAccess::IsSameFile(const char* first, const char* second) {
  Record("IsSameFile", first, second);
  return sameFiles.count({first, second}) != 0;
}

TreeOverlap cFakeFileAccess::FindTreeOverlap(const char*, const char*) { return overlap; }

DestinationLook cFakeFileAccess::LookAtDestination(const char* source, const WIN32_FIND_DATA&,
                                                   const char* destination) {
  Record("LookAtDestination", source, destination);
  DestinationLook look;
  look.isSource = sameFiles.count({source, destination}) != 0;
  look.sourceIsNewer = upToDate.count(source) == 0;
  look.isDirectory = unreplaceable.count(destination) != 0;
  // A path in one of the other sets implies a destination, so a test need not add it to existing
  // too: a source in upToDate alone gives sourceIsNewer false and exists true.
  look.exists = look.isSource || !look.sourceIsNewer || look.isDirectory ||
                existing.count(destination) != 0;
  return look;
}

int cFakeFileAccess::MakeDirectoryPath(const char* path) {
  // Counted before this call is recorded, or the first call would find itself. With "out" in
  // unmakeableLater, the first call succeeds and the second fails.
  bool again = std::count(calls.begin(), calls.end(), "MakeDirectoryPath " + std::string(path)) > 0;
  Record("MakeDirectoryPath", path);
  if ((again && unmakeableLater.count(path)) || unmakeableDirectories.count(path)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return kDirectoryNotMade;
  }
  return kDirectoryMade;
}

SourceLook cFakeFileAccess::LookAtSource(const char* path, const WIN32_FIND_DATA&) {
  Record("LookAtSource", path);
  SourceLook look;
  look.utf32 = utf32Documents.count(path) != 0;
  return look;
}

bool cFakeFileAccess::Clean(cMarkupFilter&, DocumentKind kind, const char* name,
                            DestinationWrite write, WrittenSizes& written) {
  const char* source = write.source;
  const char* destination = write.destination;
  // A page's call as it always was; another kind is named after the destination.
  Record("Clean", name, source, kind == DocumentKind::kHtml ? std::string(destination)
                                                          : std::string(destination) + " as " + KindName(kind));
  // A failed clean leaves written untouched and, unlike a failed copy, sets no last error.
  if (uncleanable.count(source) || timeless.count(source)) return false;
  written = {SizeOf(source), SizeOf(destination)};
  return true;
}

bool cFakeFileAccess::Copy(DestinationWrite write, WrittenSizes& written) {
  const char* source = write.source;
  const char* destination = write.destination;
  Record("Copy", source, destination);
  auto failure = copyErrors.find(source);
  if (failure == copyErrors.end()) {
    written = {SizeOf(source), SizeOf(destination)};
    return true;
  }
  // Set as the last step, so that nothing done here can overwrite the error before the caller
  // reads it.
  SetLastError(failure->second);
  return false;
}

uint64_t cFakeFileAccess::SizeOf(const std::string& path) const {
  auto size = sizes.find(path);
  return size == sizes.end() ? 0 : size->second;
}
