// Error texts on Windows: the wide message, given in UTF-8 whatever the system's code page.
#include <cstring>
#include <string>

#include "platform/utf16_text.h"
#include "platform/win32_api.h"

DWORD FormatMessageUtf8(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                        LPSTR buffer, DWORD size, va_list* arguments) {
  // The tool asks for texts from a message table into its own buffer; a text given as the
  // source or a buffer made by the call would need their own conversion.
  if ((flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER)) || !buffer ||
      size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring wide(size, L'\0');
  DWORD count = FormatMessageW(flags, source, messageId, languageId, &wide[0], size, arguments);
  if (count == 0) {
    buffer[0] = '\0';
    return 0;
  }
  std::string text;
  AppendUtf8(wide.c_str(), count, text);
  size_t length = Utf8CutLength(text.c_str(), size - 1);
  memcpy(buffer, text.c_str(), length);
  buffer[length] = '\0';
  return static_cast<DWORD>(length);
}
