// FinalPath on Linux: realpath, which resolves every link and dot.
#include "platform/final_path.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/posix/errno_to_win32.h"

bool FinalPath(const char* path, char* buffer, size_t size) {
  char resolved[PATH_MAX];
  if (!realpath(ToPosixPath(path).c_str(), resolved)) return false;
  size_t length = strlen(resolved);
  if (length >= size) return false;
  memcpy(buffer, resolved, length + 1);
  return true;
}
