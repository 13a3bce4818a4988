// OpenOrdinaryFile on Windows: the open, the type of what it opened, and its information.
#include "platform/ordinary_file.h"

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
