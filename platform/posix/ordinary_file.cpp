// OpenOrdinaryFile over POSIX: one open and one status call, which also tells the file's type; a
// copy moves its bytes inside the kernel.
#include "platform/ordinary_file.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/errno_to_win32.h"
#include "platform/posix/file_handle.h"
#include "platform/posix/file_status.h"
#include "platform/posix/open_without_waiting.h"

// Opens a path for reading and hands out its handle and status together, then moves bytes between
// open handles. The type check and the reported information come from the opened descriptor, so
// both describe the same file. Opening a directory read-only succeeds on POSIX, so the S_ISREG
// test is what refuses it; status is filled only on success.
HANDLE OpenOrdinaryFile(const char* path, BY_HANDLE_FILE_INFORMATION& status) {
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string posixPath = ToPosixPath(path);
  struct stat opened;
  int fd = OpenWithoutWaiting(posixPath.c_str(), O_RDONLY, 0, &opened);
  if (fd < 0) {
    FailWithErrno(posixPath);
    return INVALID_HANDLE_VALUE;
  }
  if (!S_ISREG(opened.st_mode)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  FileInformationFromStatus(opened, &status);
  SetLastError(ERROR_SUCCESS);
  return HandleFromDescriptor(fd);
}

HANDLE OpenListedFile(const char* path, const WIN32_FIND_DATA& listed,
                      BY_HANDLE_FILE_INFORMATION& status, bool& confirmed) {
  confirmed = true;
  if (!path || listed.dwReserved1 != kListedOrdinaryFile) return OpenOrdinaryFile(path, status);
  std::string posixPath = ToPosixPath(path);
  // A link put there since the listing is no longer the entry listed: it is opened and asked.
  int fd = open(posixPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 && errno == ELOOP) return OpenOrdinaryFile(path, status);
  if (fd < 0) {
    FailWithErrno(posixPath);
    return INVALID_HANDLE_VALUE;
  }
  // O_NONBLOCK does nothing to an ordinary file, and keeps anything else put there from
  // blocking a read until ReadOrdinaryStatus refuses it.
  status = BY_HANDLE_FILE_INFORMATION();
  status.dwFileAttributes = listed.dwFileAttributes;
  status.ftCreationTime = listed.ftCreationTime;
  status.ftLastAccessTime = listed.ftLastAccessTime;
  status.ftLastWriteTime = listed.ftLastWriteTime;
  status.nFileSizeHigh = listed.nFileSizeHigh;
  status.nFileSizeLow = listed.nFileSizeLow;
  confirmed = false;
  SetLastError(ERROR_SUCCESS);
  return HandleFromDescriptor(fd);
}

bool ReadOrdinaryStatus(HANDLE file, BY_HANDLE_FILE_INFORMATION& status) {
  int fd = DescriptorOf(file);
  if (fd < 0) return false;
  struct stat now;
  if (fstat(fd, &now) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return false;
  }
  if (!S_ISREG(now.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  FileInformationFromStatus(now, &status);
  return true;
}

bool MoveFileBytes(HANDLE from, HANDLE to, DWORD size, DWORD& moved) {
  moved = 0;
  int in = DescriptorOf(from), out = DescriptorOf(to);
  if (in < 0 || out < 0) return false;
  ssize_t sent;
  // The null offset makes sendfile read from and advance the input's own position, so repeated
  // calls continue where the last stopped. Fewer than size bytes may move; true with moved at 0
  // means end of input when size is not 0.
  do sent = sendfile(out, in, nullptr, size);
  while (sent < 0 && errno == EINTR);
  if (sent < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return false;
  }
  moved = static_cast<DWORD>(sent);
  return true;
}
