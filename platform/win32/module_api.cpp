// Modules and the system's directories on Windows: UTF-8 names over the wide calls.
#include <cstring>
#include <string>

#include "platform/utf16_text.h"
#include "platform/win32/wide_path.h"
#include "platform/win32_api.h"

HMODULE LoadLibraryUtf8(LPCSTR name) {
  std::wstring wide;
  return WideText(name, wide) ? LoadLibraryW(wide.c_str()) : nullptr;
}

HMODULE LoadLibraryExUtf8(LPCSTR name, HANDLE reserved, DWORD flags) {
  std::wstring wide;
  return WideText(name, wide) ? LoadLibraryExW(wide.c_str(), reserved, flags) : nullptr;
}

DWORD GetModuleFileNameUtf8(HMODULE module, LPSTR buffer, DWORD size) {
  // The wide call cuts its answer to the buffer without saying how much is needed.
  std::wstring wide(MAX_PATH, L'\0');
  DWORD length;
  while ((length = GetModuleFileNameW(module, &wide[0], static_cast<DWORD>(wide.size()))) >=
         wide.size()) {
    if (wide.size() >= 32768) return 0;
    wide.resize(wide.size() * 2);
  }
  if (length == 0 || size == 0) return 0;
  std::string text;
  AppendUtf8(wide.c_str(), length, text);
  if (text.size() < size) {
    memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
  }
  // As Windows answers a buffer that is too small: the path cut (here between characters),
  // terminated, the buffer's size and ERROR_INSUFFICIENT_BUFFER.
  size_t cut = Utf8CutLength(text.c_str(), size - 1);
  memcpy(buffer, text.c_str(), cut);
  buffer[cut] = '\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

UINT GetWindowsDirectoryUtf8(LPSTR buffer, UINT size) {
  wchar_t wide[MAX_PATH];
  UINT length = GetWindowsDirectoryW(wide, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 0;
  return AnswerUtf8(wide, length, buffer, size);
}
