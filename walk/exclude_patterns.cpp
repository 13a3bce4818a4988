// Matching a file's path below the walked root against the patterns of --exclude, one path
// component against one pattern component, so that '*' never runs across a separator.
#include "walk/exclude_patterns.h"

#include "fs/path_utils.h"
#include "platform/shell_pattern.h"

namespace {

// The components of a path, empty ones (doubled or trailing separators) dropped.
std::vector<std::string> SplitPath(const char* path) {
  std::vector<std::string> parts;
  std::string part;
  for (const char* p = path;; ++p) {
    if (*p == '\0' || IsPathSeparator(*p)) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
      if (*p == '\0') return parts;
    } else {
      part += *p;
    }
  }
}

// True when the pattern's components match the first components of path one by one.
bool MatchesFromRoot(const std::vector<std::string>& pattern,
                     const std::vector<std::string>& path) {
  if (pattern.empty() || pattern.size() > path.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i)
    if (!MatchesLikeShell(path[i].c_str(), pattern[i].c_str())) return false;
  return true;
}

// True when the one-component pattern matches any component of path.
bool MatchesAnyComponent(const std::string& pattern, const std::vector<std::string>& path) {
  for (const std::string& part : path)
    if (MatchesLikeShell(part.c_str(), pattern.c_str())) return true;
  return false;
}

bool HasInnerSeparator(const std::string& pattern) {
  size_t end = pattern.size();
  while (end > 0 && IsPathSeparator(pattern[end - 1])) --end;
  for (size_t i = 0; i < end; ++i)
    if (IsPathSeparator(pattern[i])) return true;
  return false;
}

}  // namespace

const char* ExcludingPattern(const std::vector<std::string>& patterns, const char* relativeDir,
                             const char* name) {
  if (patterns.empty()) return nullptr;
  std::vector<std::string> path = SplitPath(relativeDir ? relativeDir : "");
  path.push_back(name);
  for (const std::string& pattern : patterns) {
    std::vector<std::string> parts = SplitPath(pattern.c_str());
    bool matches = HasInnerSeparator(pattern) ? MatchesFromRoot(parts, path)
                                              : parts.size() == 1 &&
                                                    MatchesAnyComponent(parts[0], path);
    if (matches) return pattern.c_str();
  }
  return nullptr;
}
