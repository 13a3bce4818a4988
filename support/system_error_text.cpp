// The system's own words for an error code, else its Win32 message.
#include "support/system_error_text.h"

#include <cstdio>
#include <cstring>

#include "platform/error_words.h"
#include "support/win32_error_text.h"

int GetSystemErrorText(uint32_t code, char* buffer, int size) {
  if (buffer && size > 0 && NativeErrorWords(code, buffer, static_cast<size_t>(size)))
    return static_cast<int>(strlen(buffer));
  return GetWin32ErrorText(code, buffer, size);
}

int GetFileErrorText(int error, char* buffer, int size) {
  if (DWORD code = SystemCodeOfFileError(error)) return GetSystemErrorText(code, buffer, size);
  if (!buffer || size <= 0) return 0;
  int length = snprintf(buffer, static_cast<size_t>(size), "%s", strerror(error));
  return length < size ? length : size - 1;
}
