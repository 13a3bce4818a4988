// A fake of the walker's file access: answers each operation from the sets a test fills in,
// touches no disk, and records every call in order.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32_api.h"
#include "walk/file_access.h"

class cFakeFileAccess : public cFileAccess {
 public:
  bool IsSameFile(const char* first, const char* second) override;
  TreeOverlap FindTreeOverlap(const char* root, const char* output) override;
  DestinationLook LookAtDestination(const char* source, const WIN32_FIND_DATA& entry,
                                    const char* destination) override;
  int MakeDirectoryPath(const char* path) override;
  // Opens nothing: the look hands back no source.
  SourceLook LookAtSource(const char* path, const WIN32_FIND_DATA& entry) override;
  bool Clean(cMarkupFilter& engine, DocumentKind kind, const char* name, DestinationWrite write,
             WrittenSizes& sizes) override;
  bool Copy(DestinationWrite write, WrittenSizes& sizes) override;

  // Every call, as "Operation argument argument", in order.
  std::vector<std::string> calls;
  // Pairs of paths that name the same file (in the order IsSameFile is asked, a source before its
  // destination).
  std::set<std::pair<std::string, std::string>> sameFiles;
  // How the output tree lies to the walked one, for every walk; asked without a record.
  TreeOverlap overlap;
  // Destinations where a file stands (as at the destinations of upToDate and unreplaceable).
  std::set<std::string> existing;
  // Sources whose destination is not older; every other source is newer.
  std::set<std::string> upToDate;
  // Directories that cannot be made (the last error says access denied).
  std::set<std::string> unmakeableDirectories;
  // Directories that are made the first time and cannot be made again (gone meanwhile).
  std::set<std::string> unmakeableLater;
  // Destinations in whose place a directory stands.
  std::set<std::string> unreplaceable;
  // Sources that begin with a UTF-32 mark.
  std::set<std::string> utf32Documents;
  // Sources that the engine fails to clean.
  std::set<std::string> uncleanable;
  // Sources whose destination cannot be given its last-write time: the clean fails.
  std::set<std::string> timeless;
  // Sources whose copy fails, with the error it leaves as the thread's last error.
  std::map<std::string, DWORD> copyErrors;
  // File sizes, which a clean or copy gives for its source and destination; others are 0.
  std::map<std::string, uint64_t> sizes;

 private:
  // The size that sizes gives path.
  uint64_t SizeOf(const std::string& path) const;
  // Records one call.
  void Record(const std::string& operation, const std::string& first,
              const std::string& second = std::string(), const std::string& third = std::string());
};
