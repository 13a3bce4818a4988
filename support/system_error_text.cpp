// The system's own words for an error code, else its Win32 message.
#include "support/system_error_text.h"

#include <cstring>

#include "platform/error_words.h"
#include "support/win32_error_text.h"

int GetSystemErrorText(uint32_t code, char* buffer, int size) {
  if (buffer && size > 0 && NativeErrorWords(code, buffer, static_cast<size_t>(size)))
    return static_cast<int>(strlen(buffer));
  return GetWin32ErrorText(code, buffer, size);
}
