// The thread's last-error value and the system's message texts, over POSIX. The layer's own
// functions report failures with Win32 codes through SetLastError; FormatMessageA knows a text
// for every code that the layer reports, so error reports read the same on both targets.
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/posix/errno_to_win32.h"
#include "platform/win32_api.h"

namespace {

// The last error of the calling thread, as Windows keeps one per thread: workers of a parallel
// walk and the interrupt watcher run beside the main thread.
thread_local DWORD gLastError = ERROR_SUCCESS;

struct ErrorText {
  DWORD code;        // Win32 error code
  const char* text;  // its message, one line
};

// Every ERROR_* code that platform/posix/win32_api.h declares has a row here.
const ErrorText kErrorTexts[] = {
    {ERROR_SUCCESS, "The operation succeeded."},
    {ERROR_INVALID_FUNCTION, "The function is not valid here."},
    {ERROR_FILE_NOT_FOUND, "The file could not be found."},
    {ERROR_PATH_NOT_FOUND, "The path could not be found."},
    {ERROR_TOO_MANY_OPEN_FILES, "Too many files are open."},
    {ERROR_ACCESS_DENIED, "Access was denied."},
    {ERROR_INVALID_HANDLE, "The handle is not valid."},
    {ERROR_NOT_ENOUGH_MEMORY, "There is not enough memory for this operation."},
    {ERROR_NOT_SAME_DEVICE, "The system cannot move the file to a different disk drive."},
    {ERROR_NO_MORE_FILES, "There are no more files."},
    {ERROR_WRITE_PROTECT, "The medium is write-protected."},
    {ERROR_NOT_READY, "The device is not ready."},
    {ERROR_GEN_FAILURE, "A device attached to the system is not working."},
    {ERROR_SHARING_VIOLATION, "The file is in use by another process."},
    {ERROR_HANDLE_EOF, "The end of the file was reached."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {ERROR_FILE_EXISTS, "The file already exists."},
    {ERROR_INVALID_PARAMETER, "A parameter is not valid."},
    {ERROR_BROKEN_PIPE, "The pipe has been ended."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, "The file name, directory name or volume label is not valid."},
    {ERROR_MOD_NOT_FOUND, "The module could not be found."},
    {ERROR_PROC_NOT_FOUND, "The procedure could not be found."},
    {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
    {ERROR_BUSY, "The resource is busy."},
    {ERROR_ALREADY_EXISTS, "The file or directory already exists."},
    {ERROR_FILENAME_EXCED_RANGE, "The file name or path is too long."},
    {ERROR_DIRECTORY, "The name is not a directory."},
    {ERROR_MR_MID_NOT_FOUND, "There is no message text for this message number."},
    {ERROR_IO_DEVICE, "The device could not carry out the request because of an I/O error."},
    {ERROR_CANT_RESOLVE_FILENAME, "The name of the file cannot be resolved."},
};

const char* FindErrorText(DWORD code) {
  for (const ErrorText& row : kErrorTexts) {
    if (row.code == code) return row.text;
  }
  return nullptr;
}

}  // namespace

// A missing path whose code (file or path not found) is told only when someone asks, since
// telling costs a look at its parent, and most callers never ask. Empty when none is pending.
thread_local std::string tMissingPath;

DWORD GetLastError() {
  if (!tMissingPath.empty()) {
    int saved = errno;  // a caller may still want the system's reason
    gLastError = Win32ErrorForPath(ENOENT, tMissingPath);
    tMissingPath.clear();
    errno = saved;
  }
  return gLastError;
}

void SetLastError(DWORD error) {
  tMissingPath.clear();
  gLastError = error;
}

void SetLastErrorOfMissingPath(const std::string& posixPath) {
  gLastError = ERROR_PATH_NOT_FOUND;  // what an empty path gives, and a stand-in until asked
  tMissingPath = posixPath;
}

// Only the system's own table is known: there are no message modules on this platform. The
// language is ignored (the texts are English), and inserts never occur in them. Like the
// system's messages, each text ends with CR LF, so callers clean it the same way on both targets.
DWORD FormatMessageA(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPSTR buffer, DWORD size,
                     va_list*) {
  if (flags & FORMAT_MESSAGE_FROM_HMODULE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char* text = FindErrorText(messageId);
  if (!text) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  size_t length = strlen(text) + 2;  // with the CR LF
  if (length + 1 > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(buffer, text, length - 2);
  memcpy(buffer + length - 2, "\r\n", 3);
  return static_cast<DWORD>(length);
}
