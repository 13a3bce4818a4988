// File identity through the handle information: volume serial number and file index.
#include "walk/file_identity.h"

#include "platform/same_file.h"

// Directories open only with backup semantics.
bool QueryFileStatus(const char* path, BY_HANDLE_FILE_INFORMATION& info, bool ofLink) {
  // Without the reparse flag a link whose target is gone fails to open; LookAtDestination tells
  // that case apart by asking first with ofLink, then without.
  DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (ofLink ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = GetFileInformationByHandle(file, &info) != FALSE;
  CloseHandle(file);
  return ok;
}

bool IsSameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  // A file index is unique only within its volume, so the serial number must match too.
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

bool IsSameFile(const char* first, const char* second) {
  BY_HANDLE_FILE_INFORMATION a, b;
  return QueryFileStatus(first, a) && QueryFileStatus(second, b) && IsSameIdentity(a, b) &&
         ConfirmSameFile(second, first);
}
