// The C library's words for the Win32 codes that the POSIX layer reports: each code back to the
// errno value that it stands for, as errno_to_win32.cpp chose it.
#include "platform/error_words.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

struct CodeErrno {
  DWORD code;  // Win32 code
  int error;   // the errno value of the same situation
};

const CodeErrno kCodeErrnos[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},        {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},         {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_FILE_EXISTS, EEXIST},           {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_DISK_FULL, ENOSPC},             {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_WRITE_PROTECT, EROFS},          {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},     {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_INVALID_PARAMETER, EINVAL},     {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_BUSY, EBUSY},                   {ERROR_SHARING_VIOLATION, ETXTBSY},
    {ERROR_IO_DEVICE, EIO},                {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
    {ERROR_NOT_READY, ENXIO},              {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_BROKEN_PIPE, EPIPE},            {ERROR_NOT_SUPPORTED, ENOTSUP},
};

}  // namespace

bool NativeErrorWords(DWORD code, char* buffer, size_t size) {
  if (!buffer || size == 0) return false;
  for (const CodeErrno& row : kCodeErrnos) {
    if (row.code != code) continue;
    snprintf(buffer, size, "%s", strerror(row.error));
    return true;
  }
  return false;
}

DWORD SystemCodeOfFileError(int) { return 0; }
