// Error mapping and path spelling for the POSIX file calls. Callers see Win32 codes only, so a
// walk behaves alike on both targets: a missing file is 2, a missing directory 3, and so on.
#include "platform/posix/errno_to_win32.h"

#include <sys/stat.h>

#include <cerrno>

DWORD Win32ErrorFromErrno(int error) {
  switch (error) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:  // a component of the path is a file: Windows calls the path not found
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:  // Windows refuses to open a directory as a file with "access denied"
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file-size limit stops the file as a full disk would
      return ERROR_DISK_FULL;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EROFS:
      return ERROR_WRITE_PROTECT;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case EBUSY:
      return ERROR_BUSY;
    case ETXTBSY:
      return ERROR_SHARING_VIOLATION;
    case EIO:
      return ERROR_IO_DEVICE;
    case ELOOP:  // a circle of symbolic links
      return ERROR_CANT_RESOLVE_FILENAME;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return ERROR_NOT_READY;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case EPIPE:
      return ERROR_BROKEN_PIPE;
    case ENOTSUP:
      return ERROR_NOT_SUPPORTED;
    default:
      return ERROR_GEN_FAILURE;
  }
}

DWORD Win32ErrorForPath(int error, const std::string& posixPath) {
  if (error != ENOENT) return Win32ErrorFromErrno(error);
  if (posixPath.empty()) return ERROR_PATH_NOT_FOUND;
  struct stat status;
  std::string parent = PosixParentDirectory(posixPath);
  if (stat(parent.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return ERROR_FILE_NOT_FOUND;
  return ERROR_PATH_NOT_FOUND;
}

BOOL FailWithErrno(const std::string& posixPath) {
  if (errno == ENOENT && !posixPath.empty())
    SetLastErrorOfMissingPath(posixPath);
  else
    SetLastError(Win32ErrorForPath(errno, posixPath));
  return FALSE;
}

// A '\' in a path handed to Linux means '/': the tool reads both as separators, and a name
// holding a backslash cannot be reached through this layer.
std::string ToPosixPath(const char* path) {
  std::string result = path ? path : "";
  for (char& c : result)
    if (c == '\\') c = '/';
  return result;
}

std::string PosixParentDirectory(const std::string& posixPath) {
  size_t end = posixPath.find_last_not_of('/');
  if (end == std::string::npos) return "/";
  size_t slash = posixPath.rfind('/', end);
  if (slash == std::string::npos) return ".";
  size_t parentEnd = posixPath.find_last_not_of('/', slash);
  if (parentEnd == std::string::npos) return "/";
  return posixPath.substr(0, parentEnd + 1);
}
