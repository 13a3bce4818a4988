// GetFullPathNameA over POSIX: the full path is worked out from the text alone, as Windows
// does, so it needs no existing file and resolves no symbolic links.
#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/errno_to_win32.h"
#include "platform/win32_api.h"

namespace {

// The absolute form of posixPath: a relative path is taken against the current directory,
// empty and "." components are dropped and ".." removes the component before it (never going
// above the root). A trailing separator stays, as on Windows. False when there is no current
// directory (last error set).
bool FoldPath(const std::string& posixPath, std::string* folded) {
  std::string whole = posixPath;
  if (whole.empty() || whole[0] != '/') {
    // Asked for its size first: the current directory may be longer than any fixed buffer.
    DWORD size = GetCurrentDirectoryA(0, nullptr);
    if (size == 0) return false;
    std::string current(size, '\0');
    DWORD length = GetCurrentDirectoryA(size, &current[0]);
    if (length == 0 || length >= size) {
      if (length != 0) SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return false;
    }
    current.resize(length);
    whole = current + "/" + whole;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= whole.size()) {
    size_t end = whole.find('/', start);
    if (end == std::string::npos) end = whole.size();
    std::string part = whole.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  folded->clear();
  for (const std::string& part : parts) *folded += "/" + part;
  if (folded->empty() || posixPath.back() == '/') *folded += "/";
  return true;
}

}  // namespace

// Returns the length without the terminator; when the buffer is too small, the size needed with
// the terminator, leaving the buffer alone; 0 for a null or empty path. Drive letters mean
// nothing on Linux: "C:" is an ordinary name. The result is spelt with '/'.
DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* filePart) {
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!path[0]) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::string folded;
  if (!FoldPath(ToPosixPath(path), &folded)) return 0;
  if (!buffer || size <= folded.size()) return static_cast<DWORD>(folded.size() + 1);
  memcpy(buffer, folded.c_str(), folded.size() + 1);
  if (filePart) {
    // The name part starts after the last separator; there is none after a trailing one.
    char* last = strrchr(buffer, '/');
    *filePart = (last && last[1]) ? last + 1 : nullptr;
  }
  return static_cast<DWORD>(folded.size());
}
