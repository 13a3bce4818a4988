// ConfirmSameFile on Windows: sharing is decided per file by the system (under Wine by the Unix
// device and inode, which the serial number does not carry), so a file held shared with nobody
// cannot be opened again under any of its names, and another file can.
#include "platform/same_file.h"

#include "platform/win32_api.h"

bool ConfirmSameFile(const char* first, const char* second) {
  const DWORD everyone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // Directories open only with backup semantics.
  HANDLE held = CreateFileA(first, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (held == INVALID_HANDLE_VALUE) return true;
  HANDLE other = CreateFileA(second, GENERIC_READ, everyone, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  bool same = other == INVALID_HANDLE_VALUE;
  if (!same) CloseHandle(other);
  CloseHandle(held);
  return same;
}
