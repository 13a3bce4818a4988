// File identity through the handle information: volume serial number and file index.
#include "walk/file_identity.h"

#include "platform/win32_api.h"

namespace {

// The identity of a file or directory.
struct FileIdentity {
  DWORD volume;     // volume serial number
  DWORD indexHigh;  // file index, high part
  DWORD indexLow;   // file index, low part
};

// Reads the identity of path without reading or changing the file: no access rights are asked
// for and others may go on reading and writing, so this never disturbs a file in use. Directories
// open only with backup semantics.
bool QueryFileIdentity(const char* path, FileIdentity& identity) {
  HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool ok = GetFileInformationByHandle(file, &info) != FALSE;
  CloseHandle(file);
  if (!ok) return false;
  identity.volume = info.dwVolumeSerialNumber;
  identity.indexHigh = info.nFileIndexHigh;
  identity.indexLow = info.nFileIndexLow;
  return true;
}

}  // namespace

bool IsSameFile(const char* first, const char* second) {
  FileIdentity a, b;
  if (!QueryFileIdentity(first, a) || !QueryFileIdentity(second, b)) return false;
  return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}
