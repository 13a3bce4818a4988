// The extended-length form is taken only for paths that need it: below the limit a path keeps
// the plain form, whose meaning ("con", a trailing dot) is what users of the shell expect. Both
// forms name the same file, because the long one is built from the system's full path.
#include "platform/win32/wide_path.h"

#include <cstring>

#include "platform/utf16_text.h"

namespace {

// CreateDirectoryW's limit for the plain form (MAX_PATH less room for an 8.3 name); the other
// calls allow MAX_PATH - 1, so below this every call takes the plain form.
constexpr size_t kPlainFormLimit = MAX_PATH - 12;

bool StartsWith(const std::wstring& text, const wchar_t* start) {
  return text.compare(0, wcslen(start), start) == 0;
}

// The longest name that a Windows file system keeps (NTFS, FAT, exFAT, ReFS), and the longest
// path of the extended-length form.
constexpr size_t kLongestName = 255;
constexpr size_t kLongestPath = 32767;

// True when a component of path is longer than any file system keeps, or the path longer than
// any call takes: such a path names nothing, and says so as Windows does for a long name.
bool IsBeyondLimits(const std::wstring& path) {
  if (path.size() > kLongestPath) return true;
  size_t run = 0;
  for (wchar_t c : path) {
    run = (c == L'\\' || c == L'/') ? 0 : run + 1;
    if (run > kLongestName) return true;
  }
  return false;
}

// True for a path the system takes without parsing (\\?\) or that names a device (\\.\).
bool IsDevicePath(const std::wstring& path) {
  return StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\");
}

}  // namespace

bool WideText(const char* text, std::wstring& out) {
  out.clear();
  if (!text) return true;
  if (AppendUtf16(text, strlen(text), out)) return true;
  SetLastError(ERROR_NO_UNICODE_TRANSLATION);
  return false;
}

bool WideFullPath(const wchar_t* path, std::wstring& out) {
  wchar_t small[MAX_PATH];
  DWORD length = GetFullPathNameW(path, MAX_PATH, small, nullptr);
  if (length == 0) return false;
  if (length < MAX_PATH) {
    out.assign(small, length);
    return true;
  }
  // Too small: the answer was the size needed; the path cannot change between the two calls.
  out.resize(length);
  length = GetFullPathNameW(path, length, &out[0], nullptr);
  if (length == 0 || length >= out.size()) return false;
  out.resize(length);
  return true;
}

bool WidePath(const char* path, std::wstring& out) {
  if (!WideText(path, out)) return false;
  if (out.empty() || IsDevicePath(out)) return true;
  std::wstring full;
  // A path the system cannot make whole is given as it is, for the call to refuse in its words.
  DWORD error = GetLastError();
  if (!WideFullPath(out.c_str(), full)) {
    SetLastError(error);
    return true;
  }
  if (full.size() < kPlainFormLimit || IsDevicePath(full)) return true;
  if (IsBeyondLimits(full)) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  if (StartsWith(full, L"\\\\"))
    out = L"\\\\?\\UNC\\" + full.substr(2);
  else
    out = L"\\\\?\\" + full;
  return true;
}

DWORD AnswerUtf8(const wchar_t* units, size_t count, char* buffer, DWORD size) {
  std::string text;
  AppendUtf8(units, count, text);
  if (!buffer || text.size() >= size) return static_cast<DWORD>(text.size() + 1);
  memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}
