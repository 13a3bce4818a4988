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

// The failure of a system call on path, with the last error it left. gSourceLocation is kept per
// thread, and reaching it may clear the last error (TlsGetValue does on Windows), so the error is
// put back for the report and for the caller.
int ReportFailedCall(int32_t line, const char* call, const char* path) {
  DWORD error = GetLastError();
  gSourceLocation.module = kModuleTag;
  gSourceLocation.line = line;
  SetLastError(error);
  ReportWin32Error("%s(%s)", call, path);
  SetLastError(error);
  return kDirectoryNotMade;
}

// The failure of a path that names something other than a directory: reported, and the last
// error says so for whoever tells the user.
int RefuseNonDirectory(const char* path) {
  gSourceLocation.module = kModuleTag;
  gSourceLocation.line = kNotADirectoryLine;
  ReportError("%s: not a directory", path);
  SetLastError(ERROR_DIRECTORY);
  return kDirectoryNotMade;
}

}  // namespace

int MakeDirectoryPath(const char* path, bool createParents, bool* createdEmpty) {
  if (createdEmpty) *createdEmpty = false;
  if (!path || !path[0] || strcmp(path, ".") == 0 || strcmp(path, "..") == 0)
    return kDirectoryExists;

  DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return kDirectoryExists;
    return RefuseNonDirectory(path);
  }
  DWORD error = GetLastError();
  if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
    return ReportFailedCall(kAttributesLine, "GetFileAttributes", path);

  if (createParents) CreateParents(path);
  if (CreateDirectoryA(path, nullptr)) {
    if (createdEmpty) *createdEmpty = true;
    return kDirectoryMade;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Appeared meanwhile, or a file that a trailing separator hid from the look above ("file/"
    // is no entry on Linux, but mkdir finds the file).
    attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return kDirectoryMade;
    return RefuseNonDirectory(path);
  }
  return ReportFailedCall(kCreateLine, "CreateDirectory", path);
}
