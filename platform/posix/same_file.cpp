// ConfirmSameFile on Linux: the whole device and inode numbers, which name one file exactly.
#include "platform/same_file.h"

#include <sys/stat.h>

#include "platform/posix/errno_to_win32.h"

bool ConfirmSameFile(const char* first, const char* second) {
  struct stat a, b;
  if (stat(ToPosixPath(first).c_str(), &a) != 0 || stat(ToPosixPath(second).c_str(), &b) != 0)
    return true;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
