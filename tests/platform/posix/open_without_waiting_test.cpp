// Opening without waiting: a pipe nobody writes to opens at once and then blocks like any pipe,
// a pipe nobody reads fails at once, and ordinary files open with their status.
#include "platform/posix/open_without_waiting.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "test_support/temp_dir.h"

namespace {

TEST(OpenWithoutWaiting, OpensAtOnceAndLeavesPipesBlocking) {
  ScopedTempDir temp;
  WriteBytes(temp.File("page.htm"), "12345");
  ASSERT_EQ(mkfifo(temp.File("pipe").c_str(), 0644), 0);
  struct Case {
    const char* what;
    const char* file;
    int flags;
    int error;      // errno of a failed open, 0 when it opens
    bool ordinary;  // an ordinary file, whose status says so
  };
  const Case cases[] = {
      {"ordinary file read", "page.htm", O_RDONLY, 0, true},
      {"ordinary file written", "new.htm", O_WRONLY | O_CREAT | O_TRUNC, 0, true},
      {"pipe without a writer, read", "pipe", O_RDONLY, 0, false},
      {"pipe without a reader, written", "pipe", O_WRONLY, ENXIO, false},
      {"missing file", "missing.htm", O_RDONLY, ENOENT, false},
  };
  for (const Case& c : cases) {
    struct stat status;
    errno = 0;
    int fd = OpenWithoutWaiting(temp.File(c.file).c_str(), c.flags, 0644, &status);
    if (c.error != 0) {
      EXPECT_EQ(fd, -1) << c.what;
      EXPECT_EQ(errno, c.error) << c.what;
      continue;
    }
    ASSERT_GE(fd, 0) << c.what;
    EXPECT_EQ(S_ISREG(status.st_mode), c.ordinary) << c.what;
    if (c.ordinary && c.flags == O_RDONLY) {
      EXPECT_EQ(status.st_size, 5) << c.what;
    }
    // A pipe left non-blocking would fail reads and writes with EAGAIN instead of waiting.
    if (!c.ordinary) {
      EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << c.what;
    }
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << c.what;
    close(fd);
  }
}

}  // namespace
