// Opening without waiting: one open and one status call for an ordinary file, and the switch
// back to blocking only for a pipe or device.
#include "platform/posix/open_without_waiting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int OpenWithoutWaiting(const char* path, int flags, mode_t mode, struct stat* status) {
  int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  // F_SETFL takes the status flags alone (O_APPEND among them), so the open flags without
  // O_NONBLOCK serve as they are.
  if (fstat(fd, status) != 0 ||
      (!S_ISREG(status->st_mode) && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
    int saved = errno;
    close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}
