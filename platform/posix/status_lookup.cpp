// Status lookups from a directory held open per thread.
#include "platform/posix/status_lookup.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The directory this thread looked in last, kept open for the names that follow in it.
struct cHeldDirectory {
  std::string path;  // its path as the callers spelled it
  int fd = -1;       // a path descriptor for it, or -1
  ~cHeldDirectory() {
    if (fd >= 0) close(fd);
  }
};
thread_local cHeldDirectory tHeld;

// The held descriptor for directory, opened when another was held; -1 when it cannot be opened
// (the caller then looks the whole path up, which gives the error its usual cause).
int HeldDirectory(const std::string& directory) {
  if (tHeld.fd >= 0 && tHeld.path == directory) return tHeld.fd;
  int fd = open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (tHeld.fd >= 0) close(tHeld.fd);
  tHeld.fd = fd;
  tHeld.path = directory;
  return fd;
}

}  // namespace

void ReleaseHeldDirectory() {
  if (tHeld.fd >= 0) close(tHeld.fd);
  tHeld.fd = -1;
  tHeld.path.clear();
}

bool LookUpStatus(const std::string& posixPath, bool ofLink, struct stat* status) {
  size_t slash = posixPath.rfind('/');
  // A name alone is already one lookup; "." and ".." and a trailing '/' keep the path's meaning
  // only when the whole path is looked up.
  if (slash != std::string::npos && slash > 0 && slash + 1 < posixPath.size()) {
    const char* name = posixPath.c_str() + slash + 1;
    bool dots = name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
    int saved = errno;
    int fd = dots ? -1 : HeldDirectory(posixPath.substr(0, slash));
    errno = saved;
    if (fd >= 0) return fstatat(fd, name, status, ofLink ? AT_SYMLINK_NOFOLLOW : 0) == 0;
  }
  return (ofLink ? lstat(posixPath.c_str(), status) : stat(posixPath.c_str(), status)) == 0;
}
