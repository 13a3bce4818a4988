// OpenOrdinaryFile on Windows: the open, the type of what it opened, and its information; a copy
// moves its bytes through a buffer.
#include "platform/ordinary_file.h"

#include <memory>
#include <new>

HANDLE OpenOrdinaryFile(const char* path, BY_HANDLE_FILE_INFORMATION& status) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return file;
  // A device name (CON, NUL) opens a device, which could block the run or never end.
  DWORD error = ERROR_SUCCESS;
  if (GetFileType(file) != FILE_TYPE_DISK)
    error = ERROR_ACCESS_DENIED;
  else if (!GetFileInformationByHandle(file, &status))
    error = GetLastError();
  if (error == ERROR_SUCCESS) return file;
  CloseHandle(file);
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

// NOTE: a Windows listing does not say what a name opens (a device name opens a device), so the
// open file is always asked.
HANDLE OpenListedFile(const char* path, const WIN32_FIND_DATA&, BY_HANDLE_FILE_INFORMATION& status,
                      bool& confirmed) {
  confirmed = true;
  return OpenOrdinaryFile(path, status);
}

bool ReadOrdinaryStatus(HANDLE file, BY_HANDLE_FILE_INFORMATION& status) {
  if (GetFileType(file) != FILE_TYPE_DISK) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  if (!GetFileInformationByHandle(file, &status)) return false;
  if (!(status.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

bool MoveFileBytes(HANDLE from, HANDLE to, DWORD size, DWORD& moved) {
  moved = 0;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
  if (!buffer) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  DWORD got = 0, put = 0;
  if (!ReadFile(from, buffer.get(), size, &got, nullptr)) return false;
  if (got == 0) return true;
  if (!WriteFile(to, buffer.get(), got, &put, nullptr)) return false;
  // NOTE: Wine reports success for a write that a full disk cut short; only the count tells.
  if (put != got) {
    SetLastError(ERROR_DISK_FULL);
    return false;
  }
  moved = got;
  return true;
}
