// MakeDirectoryPath: creates a directory with its parents and reports, rather than raises, why
// it could not, so that the walk can go on with the next file.
#include "fs/make_directory_path.h"

#include <cstdint>
#include <cstring>

#include "fs/cstring.h"
#include "fs/path_utils.h"
#include "platform/win32_api.h"
#include "support/diagnostics_log.h"
#include "support/source_location.h"

namespace {

const char kModuleTag[] = "M9906171516";
// Lines printed with the reports of each failure.
constexpr int32_t kNotADirectoryLine = 696;
constexpr int32_t kAttributesLine = 705;
constexpr int32_t kCreateLine = 756;

// Tries to create every parent of path from the top down. A leading separator, the one after a
// drive's ':' and the second of a doubled pair are no split points, so neither a drive nor a
// bare root is ever attempted. Failures are ignored here: the final CreateDirectoryA decides.
void CreateParents(const char* path) {
  cString copy(path);
  StripTrailingSeparator(copy.Str());
  char* text = copy.Str();
  for (size_t i = 1; text[i]; ++i) {
    char c = text[i];
    char before = text[i - 1];
    if (!IsPathSeparator(c) || before == ':' || IsPathSeparator(before)) continue;
    text[i] = '\0';
    CreateDirectoryA(text, nullptr);
    text[i] = c;
  }
}

}  // namespace

int MakeDirectoryPath(const char* path, bool createParents, bool* createdEmpty) {
  if (createdEmpty) *createdEmpty = false;
  if (!path || !path[0] || strcmp(path, ".") == 0 || strcmp(path, "..") == 0)
    return kDirectoryExists;

  DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return kDirectoryExists;
    gSourceLocation.module = kModuleTag;
    gSourceLocation.line = kNotADirectoryLine;
    ReportError("%s: not a directory", path);
    return kDirectoryNotMade;
  }
  DWORD error = GetLastError();
  if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
    gSourceLocation.module = kModuleTag;
    gSourceLocation.line = kAttributesLine;
    ReportWin32Error("GetFileAttributes(%s)", path);
    return kDirectoryNotMade;
  }

  if (createParents) CreateParents(path);
  if (CreateDirectoryA(path, nullptr)) {
    if (createdEmpty) *createdEmpty = true;
    return kDirectoryMade;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) return kDirectoryMade;
  gSourceLocation.module = kModuleTag;
  gSourceLocation.line = kCreateLine;
  ReportWin32Error("CreateDirectory(%s)", path);
  return kDirectoryNotMade;
}
