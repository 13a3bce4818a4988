// FinalPath on Windows: GetFinalPathNameByHandleW of the open file or directory, in UTF-8, looked
// up at run time since Windows before Vista lacks it (Wine has it, links resolved too).
#include "platform/final_path.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/utf16_text.h"
#include "platform/win32_api.h"

namespace {

typedef DWORD(WINAPI* FinalPathFunction)(HANDLE, LPWSTR, DWORD, DWORD);

// UTF-16 units of the longest path the wide calls take.
constexpr DWORD kWidePathUnits = 32768;

// Cuts the \\?\ prefix, and \\?\UNC\ to \\, so that the path reads as the tool writes paths.
void CutLongPrefix(std::string& path) {
  if (path.compare(0, 8, "\\\\?\\UNC\\") == 0) {
    path.erase(2, 6);
  } else if (path.compare(0, 4, "\\\\?\\") == 0) {
    path.erase(0, 4);
  }
}

}  // namespace

bool FinalPath(const char* path, char* buffer, size_t size) {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  FinalPathFunction final = kernel ? reinterpret_cast<FinalPathFunction>(reinterpret_cast<void*>(
                                         GetProcAddress(kernel, "GetFinalPathNameByHandleW")))
                                   : nullptr;
  if (!final || size == 0) return false;
  std::unique_ptr<wchar_t[]> wide(new (std::nothrow) wchar_t[kWidePathUnits]);
  if (!wide) return false;
  // Access 0: the status alone, whatever the file's rights; directories need backup semantics.
  HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD length = final(file, wide.get(), kWidePathUnits, 0);
  CloseHandle(file);
  // A result of the buffer's size or more is the size the answer needs.
  if (length == 0 || length >= kWidePathUnits) return false;
  std::string text;
  AppendUtf8(wide.get(), length, text);
  CutLongPrefix(text);
  if (text.size() >= size) return false;
  memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}
