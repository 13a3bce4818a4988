// The engine's bytes into the temporary in writes of at most kMostPerWrite.
#include "walk/temporary_bytes.h"

#include <cerrno>

namespace {

// The errno value that the engine's error line names for a write that failed with a Win32 code.
int ErrnoOfWriteError(DWORD code) {
  switch (code) {
    case ERROR_DISK_FULL:
      return ENOSPC;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    default:
      return EIO;
  }
}

}  // namespace

bool cTemporaryBytes::Write(const char* data, size_t size) {
  if (source_.Failed()) return true;
  while (size > 0) {
    DWORD part = size > kMostPerWrite ? kMostPerWrite : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(handle_, data, part, &written, nullptr)) {
      errno = ErrnoOfWriteError(GetLastError());
      return false;
    }
    // Nothing taken without an error: nothing more fits.
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}
