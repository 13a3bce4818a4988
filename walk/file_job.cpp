// The mirror keys of file jobs and their overlap test.
#include "walk/file_job.h"

#include "platform/ascii_case.h"
#include "fs/path_utils.h"

namespace {

// True when directory names a directory above path: path begins with it and a separator.
bool IsBelow(const std::string& directory, const std::string& path) {
  return path.size() > directory.size() && path[directory.size()] == '\\' &&
         path.compare(0, directory.size(), directory) == 0;
}

}  // namespace

std::string MirrorKey(const char* path) {
  std::string key;
  for (const char* p = path; *p; ++p) key += IsPathSeparator(*p) ? '\\' : FoldAsciiCase(*p);
  return key;
}

bool MirrorsOverlap(const std::string& first, const std::string& second) {
  return first == second || IsBelow(first, second) || IsBelow(second, first);
}
