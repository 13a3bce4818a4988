// Win32 attributes and FILETIMEs from POSIX file status.
#include "platform/posix/file_status.h"

#include <fcntl.h>

// Division drops what is finer than 100 ns. Times before 1970 need no special case as long as
// tv_nsec counts forward from tv_sec: -1 s with 999999900 ns gives -10000000 + 9999999, one tick
// before the Unix epoch.
FILETIME FileTimeFromTimespec(const struct timespec& time) {
  int64_t ticks = static_cast<int64_t>(time.tv_sec) * 10000000 + time.tv_nsec / 100 +
                  kFileTimeUnixEpoch;
  if (ticks < 0) ticks = 0;  // before 1601: the earliest FILETIME
  FILETIME result;
  result.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
  result.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
  return result;
}

struct timespec TimespecFromFileTime(const FILETIME& time) {
  // The high half is widened before the shift, since shifting a 32-bit DWORD by 32 is undefined.
  int64_t ticks = static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) |
                                       time.dwLowDateTime) -
                  kFileTimeUnixEpoch;
  int64_t seconds = ticks / 10000000;
  int64_t rest = ticks % 10000000;
  // C++ division truncates towards zero, but tv_nsec must not be negative: -1 tick gives 0 s and
  // rest -1, which becomes -1 s and 9999999 ticks, or 999999900 ns.
  if (rest < 0) {  // times before 1970 round towards the past
    rest += 10000000;
    --seconds;
  }
  struct timespec result;
  result.tv_sec = static_cast<time_t>(seconds);
  result.tv_nsec = static_cast<long>(rest * 100);
  return result;
}

DWORD AttributesFromStatus(const struct stat& status) {
  DWORD attributes = 0;
  if (S_ISDIR(status.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // The read-only attribute is the owner's missing write permission, whoever runs the tool.
  if (!(status.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  // FILE_ATTRIBUTE_NORMAL is valid only alone, so it stands in for an empty set.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

bool ReadStatus(const std::string& posixPath, struct stat* status, bool* isLink) {
  *isLink = false;
  if (lstat(posixPath.c_str(), status) != 0) return false;
  if (!S_ISLNK(status->st_mode)) return true;
  *isLink = true;
  struct stat target;
  // A separate buffer keeps the link's own status when the target cannot be read; the call still
  // succeeds, and AttributesOf recognises this case by the mode.
  if (stat(posixPath.c_str(), &target) == 0) *status = target;
  return true;
}

bool ReadStatusAt(int directoryFd, const std::string& name, struct stat* status, bool* isLink) {
  *isLink = false;
  if (fstatat(directoryFd, name.c_str(), status, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISLNK(status->st_mode)) return true;
  *isLink = true;
  struct stat target;
  // Without AT_SYMLINK_NOFOLLOW the same name now resolves to the link's target.
  if (fstatat(directoryFd, name.c_str(), &target, 0) == 0) *status = target;
  return true;
}

DWORD AttributesOf(const struct stat& status, bool isLink) {
  DWORD attributes = AttributesFromStatus(status);
  if (!isLink) return attributes;
  // A dangling link keeps its own status, whose mode says nothing: it is a plain entry.
  if (S_ISLNK(status.st_mode)) attributes = FILE_ATTRIBUTE_NORMAL;
  attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  // The reparse flag ends NORMAL's validity: a link to a writable regular file yields
  // FILE_ATTRIBUTE_REPARSE_POINT alone, one to a writable directory keeps FILE_ATTRIBUTE_DIRECTORY
  // beside it.
  return attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL);
}

void FileInformationFromStatus(const struct stat& status, BY_HANDLE_FILE_INFORMATION* info) {
  uint64_t device = static_cast<uint64_t>(status.st_dev);
  uint64_t inode = static_cast<uint64_t>(status.st_ino);
  // Directories report size 0, as Describe does for enumerated entries.
  uint64_t size = S_ISDIR(status.st_mode) ? 0 : static_cast<uint64_t>(status.st_size);
  info->dwFileAttributes = AttributesOf(status, S_ISLNK(status.st_mode));
  info->ftCreationTime = FileTimeFromTimespec(status.st_mtim);
  info->ftLastAccessTime = FileTimeFromTimespec(status.st_atim);
  info->ftLastWriteTime = FileTimeFromTimespec(status.st_mtim);
  // Folding lets both halves of the device number count: 0x100000002 gives 3.
  info->dwVolumeSerialNumber = static_cast<DWORD>(device ^ (device >> 32));
  info->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  info->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  info->nNumberOfLinks = static_cast<DWORD>(status.st_nlink);
  info->nFileIndexHigh = static_cast<DWORD>(inode >> 32);
  info->nFileIndexLow = static_cast<DWORD>(inode & 0xFFFFFFFFu);
}
