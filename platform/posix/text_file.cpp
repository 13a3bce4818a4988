// POSIX text files. Reading opens the bytes as they are (the engine folds CR LF); writing goes
// through a cookie stream whose write function turns every LF into CR LF, so formatted output
// (fprintf) gets Windows line ends too ("wb" writes the bytes as they are). Read and write errors
// reach the stream's error flag.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/file_handle.h"
#include "platform/posix/open_without_waiting.h"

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

// Writes the bytes as they are.
ssize_t WriteBytes(void* cookie, const char* data, size_t size) {
  int fd = static_cast<int>(reinterpret_cast<intptr_t>(cookie));
  return WriteAll(fd, data, size) ? static_cast<ssize_t>(size) : -1;
}

int CloseCookie(void* cookie) { return close(static_cast<int>(reinterpret_cast<intptr_t>(cookie))); }

// The stream over fd, with write function io; fd is closed when that fails. A cookie stream,
// unlike fdopen, does not ask the descriptor for its flags once more.
FILE* StreamOver(int fd, const char* mode, cookie_io_functions_t io) {
  io.close = CloseCookie;
  FILE* stream = fopencookie(reinterpret_cast<void*>(static_cast<intptr_t>(fd)), mode, io);
  if (!stream) {
    int saved = errno;
    close(fd);
    errno = saved;
  }
  return stream;
}

// Documents are read only from ordinary files: a pipe, socket or device could block or never end.
// NOTE: refused with EACCES, as Windows answers "Access is denied" for such objects.
// The reader over fd, an open file with status info; fd is closed when that fails.
FILE* ReaderOn(int fd, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    errno = EACCES;
    return nullptr;
  }
  // NOTE: fdopen, not a cookie stream: the engine reads unbuffered, and glibc reads an unbuffered
  // cookie stream one byte at a time.
  FILE* stream = fdopen(fd, "rb");
  if (!stream) {
    int saved = errno;
    close(fd);
    errno = saved;
  }
  return stream;
}

FILE* OpenReader(const char* path) {
  struct stat info;
  int fd = OpenWithoutWaiting(path, O_RDONLY, 0, &info);
  return fd < 0 ? nullptr : ReaderOn(fd, info);
}

// A writer over fd of the bytes as they are, for callers that make their own line ends; fd is
// closed when that fails.
FILE* ByteWriterOn(int fd) {
  cookie_io_functions_t io = {};
  io.write = WriteBytes;
  return StreamOver(fd, "w", io);
}

FILE* OpenByteWriter(const char* path) {
  struct stat info;
  int fd = OpenWithoutWaiting(path, O_WRONLY | O_CREAT | O_TRUNC, 0666, &info);
  return fd < 0 ? nullptr : ByteWriterOn(fd);
}

FILE* OpenTranslatingWriter(const char* path, bool append) {
  struct stat info;
  int fd = OpenWithoutWaiting(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0666,
                              &info);
  if (fd < 0) return nullptr;
  cookie_io_functions_t io = {};
  io.write = WriteTranslated;
  FILE* stream = StreamOver(fd, "w", io);
  if (stream) setvbuf(stream, nullptr, _IOFBF, 65536);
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

FILE* OpenTextStream(HANDLE file, const char* mode) {
  int fd = DescriptorOf(file);
  if (fd < 0 || !mode || (mode[0] != 'r' && mode[0] != 'w')) {
    if (fd >= 0) close(fd);
    errno = EINVAL;
    return nullptr;
  }
  if (mode[0] == 'w') {
    if (mode[1] == 'b') return ByteWriterOn(fd);
    cookie_io_functions_t io = {};
    io.write = WriteTranslated;
    FILE* stream = StreamOver(fd, "w", io);
    if (stream) setvbuf(stream, nullptr, _IOFBF, 65536);
    return stream;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    int saved = errno;
    close(fd);
    errno = saved;
    return nullptr;
  }
  return ReaderOn(fd, info);
}

// POSIX has no deny-write sharing for ordinary files; the diagnostics log is simply opened.
FILE* OpenTextFileDenyWriters(const char* path, const char* mode) { return OpenTextFile(path, mode); }

void UseBinaryStandardStreams() {}
