// The overlap of the walked and the output tree: the final path of one, cut one directory at a
// time, until a directory there is the other one.
#include "walk/tree_overlap.h"

#include <cstring>

#include "fs/cstring.h"
#include "fs/path_utils.h"
#include "platform/final_path.h"
#include "platform/same_file.h"
#include "platform/win32_api.h"
#include "walk/file_identity.h"

namespace {

// Bytes of the longest final path looked at.
constexpr size_t kFinalPathSize = 4096;

// True when inner lies in outer (not as outer itself): below gets the names of inner below it,
// with the walk's separator.
bool FindBelow(const char* inner, const char* outer, std::string& below) {
  BY_HANDLE_FILE_INFORMATION wanted, info;
  if (!QueryFileStatus(outer, wanted)) return false;
  char final[kFinalPathSize];
  if (!FinalPath(inner, final, sizeof final)) return false;
  cString directory(final);
  for (;;) {
    size_t length = strlen(directory.Str());
    ParentDirectory(directory.Str());
    if (directory.Str()[0] == '\0' || strlen(directory.Str()) == length) return false;
    if (QueryFileStatus(directory.Str(), info) && IsSameIdentity(info, wanted) &&
        ConfirmSameFile(directory.Str(), outer))
      break;
  }
  const char* rest = final + strlen(directory.Str());
  while (IsPathSeparator(*rest)) ++rest;
  below.assign(rest);
  for (char& c : below)
    if (IsPathSeparator(c)) c = kPathSeparator;
  return true;
}

// True when a walk of root with every subdirectory enters root joined with below.
bool WalkReaches(const char* root, const std::string& below) {
  cString path(root);
  size_t at = 0;
  while (at < below.size()) {
    size_t end = below.find(kPathSeparator, at);
    if (end == std::string::npos) end = below.size();
    std::string name = below.substr(at, end - at);
    if (name[0] == '.') return false;
    cString next;
    JoinPath(path.Str(), name.c_str(), next, kPathSeparator);
    DWORD attributes = GetFileAttributesA(next.Str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_HIDDEN)) return false;
    path.Assign(next.Str());
    at = end + 1;
  }
  return true;
}

}  // namespace

TreeOverlap FindTreeOverlap(const char* root, const char* output) {
  TreeOverlap overlap;
  if (IsSameFile(output, root)) {
    overlap.kind = TreeOverlap::kSame;
  } else if (FindBelow(output, root, overlap.below)) {
    overlap.kind = TreeOverlap::kOutputInRoot;
    overlap.reached = WalkReaches(root, overlap.below);
  } else if (FindBelow(root, output, overlap.below)) {
    overlap.kind = TreeOverlap::kRootInOutput;
  }
  return overlap;
}
