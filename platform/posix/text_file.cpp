// POSIX text files. Reading opens the bytes as they are (ReadTextChar folds CR LF); writing goes
// through a cookie stream whose write function turns every LF into CR LF, so formatted output
// (fprintf) gets Windows line ends too. Write errors reach the stream's error flag.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Writes all of data to fd; false on a write error (errno set).
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

ssize_t WriteTranslated(void* cookie, const char* data, size_t size) {
  int fd = static_cast<int>(reinterpret_cast<intptr_t>(cookie));
  char staging[16384];
  size_t used = 0;
  for (size_t i = 0; i < size; ++i) {
    if (used + 2 > sizeof staging) {
      if (!WriteAll(fd, staging, used)) return -1;
      used = 0;
    }
    if (data[i] == '\n') staging[used++] = '\r';
    staging[used++] = data[i];
  }
  if (!WriteAll(fd, staging, used)) return -1;
  return static_cast<ssize_t>(size);
}

int CloseCookie(void* cookie) { return close(static_cast<int>(reinterpret_cast<intptr_t>(cookie))); }

// Opens without waiting: a named pipe with nobody at the other end would block the run for good.
// Once open, the descriptor blocks again as an ordinary file does.
int OpenWithoutWaiting(const char* path, int flags) {
  int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Documents are read only from ordinary files: a pipe, socket or device could block or never end.
// NOTE: refused with EACCES, as Windows answers "Access is denied" for such objects.
FILE* OpenReader(const char* path) {
  int fd = OpenWithoutWaiting(path, O_RDONLY);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    errno = EACCES;
    return nullptr;
  }
  FILE* stream = fdopen(fd, "rb");
  if (!stream) {
    int saved = errno;
    close(fd);
    errno = saved;
  }
  return stream;
}

// A writer of the bytes as they are, for callers that make their own line ends.
FILE* OpenByteWriter(const char* path) {
  int fd = OpenWithoutWaiting(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) return nullptr;
  FILE* stream = fdopen(fd, "wb");
  if (!stream) {
    int saved = errno;
    close(fd);
    errno = saved;
  }
  return stream;
}

FILE* OpenTranslatingWriter(const char* path, bool append) {
  int fd = OpenWithoutWaiting(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC));
  if (fd < 0) return nullptr;
  cookie_io_functions_t functions = {};
  functions.write = WriteTranslated;
  functions.close = CloseCookie;
  FILE* stream = fopencookie(reinterpret_cast<void*>(static_cast<intptr_t>(fd)), "w", functions);
  if (!stream) {
    int saved = errno;
    close(fd);
    errno = saved;
    return nullptr;
  }
  setvbuf(stream, nullptr, _IOFBF, 65536);
  return stream;
}

}  // namespace

FILE* OpenTextFile(const char* path, const char* mode) {
  if (!path || !mode) {
    errno = EINVAL;
    return nullptr;
  }
  switch (mode[0]) {
    case 'r':
      return OpenReader(path);
    case 'w':
      return mode[1] == 'b' ? OpenByteWriter(path) : OpenTranslatingWriter(path, false);
    case 'a':
      return OpenTranslatingWriter(path, true);
    default:
      errno = EINVAL;
      return nullptr;
  }
}

// POSIX has no deny-write sharing for ordinary files; the diagnostics log is simply opened.
FILE* OpenTextFileDenyWriters(const char* path, const char* mode) { return OpenTextFile(path, mode); }

void RemovePartialFile(const char* path) {
  struct stat info;
  if (path && lstat(path, &info) == 0 && S_ISREG(info.st_mode)) unlink(path);
}
