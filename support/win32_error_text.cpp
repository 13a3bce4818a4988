// Win32 error texts: the system first, then the two message modules that hold the texts of
// network and internet errors, then a placeholder naming the number.
#include "support/win32_error_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/win32_api.h"

namespace {

// Asks one message source for the text; the module is null for the system's own table.
int AskMessageSource(HMODULE module, uint32_t code, char* buffer, int size) {
  DWORD source = module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
  DWORD count = FormatMessageA(source | FORMAT_MESSAGE_IGNORE_INSERTS, module, code,
                               LANG_USER_DEFAULT, buffer, static_cast<DWORD>(size), nullptr);
  buffer[size - 1] = '\0';  // a source that failed half-way may leave the text unterminated
  return static_cast<int>(count);
}

// Asks a message module, loaded for its message table only, and frees it again.
int AskMessageModule(const char* name, uint32_t code, char* buffer, int size) {
  HMODULE module = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return 0;
  int count = AskMessageSource(module, code, buffer, size);
  FreeLibrary(module);
  return count;
}

// Line feeds become blanks and carriage returns go, so a message reads as one line.
int MakeOneLine(char* text, int count) {
  char* out = text;
  for (const char* in = text; *in; ++in) {
    if (*in == '\r') {
      if (count > 0) --count;
      continue;
    }
    *out++ = *in == '\n' ? ' ' : *in;
  }
  *out = '\0';
  int length = static_cast<int>(out - text);
  return count < length ? count : length;
}

int TrimTrailingSpace(char* text, int count) {
  while (count > 0 && isspace(static_cast<unsigned char>(text[count - 1]))) text[--count] = '\0';
  return count;
}

}  // namespace

int GetWin32ErrorText(uint32_t code, char* buffer, int size) {
  if (!buffer || size < 1) return 0;
  buffer[0] = '\0';
  int count = AskMessageSource(nullptr, code, buffer, size);
  if (buffer[0] == '\0') count = AskMessageModule("netmsg.dll", code, buffer, size);
  if (buffer[0] == '\0') count = AskMessageModule("wininet.dll", code, buffer, size);
  count = TrimTrailingSpace(buffer, MakeOneLine(buffer, count));
  if (buffer[0] == '\0') {
    snprintf(buffer, static_cast<size_t>(size), "<Unknown error %lu>",
             static_cast<unsigned long>(code));
    count = static_cast<int>(strlen(buffer));
  }
  return count;
}
