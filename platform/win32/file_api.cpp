// The tool's file and directory calls on Windows: UTF-8 in, the wide call with the wide path.
#include <string>

#include "platform/win32/wide_path.h"
#include "platform/win32_api.h"

// Each call here widens its UTF-8 path into a local string and hands that to the wide system call;
// a path that fails to convert yields the call's own failure value. Calls that open or change a
// named entry convert through WidePath, which may switch a long path to the extended form, while
// SetCurrentDirectoryUtf8 and GetFullPathNameUtf8 use WideText, which keeps the form given. Paths
// handed back go through AnswerUtf8.
HANDLE CreateFileUtf8(LPCSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                      DWORD disposition, DWORD flags, HANDLE templateFile) {
  std::wstring wide;
  if (!WidePath(path, wide)) return INVALID_HANDLE_VALUE;
  return CreateFileW(wide.c_str(), access, shareMode, security, disposition, flags, templateFile);
}

DWORD GetFileAttributesUtf8(LPCSTR path) {
  std::wstring wide;
  if (!WidePath(path, wide)) return INVALID_FILE_ATTRIBUTES;
  return GetFileAttributesW(wide.c_str());
}

BOOL SetFileAttributesUtf8(LPCSTR path, DWORD attributes) {
  std::wstring wide;
  return WidePath(path, wide) && SetFileAttributesW(wide.c_str(), attributes);
}

BOOL MoveFileExUtf8(LPCSTR existing, LPCSTR newName, DWORD flags) {
  std::wstring from, to;
  if (!WidePath(existing, from)) return FALSE;
  // A null new name asks for the move at the next start, which takes no second path.
  if (!newName) return MoveFileExW(from.c_str(), nullptr, flags);
  return WidePath(newName, to) && MoveFileExW(from.c_str(), to.c_str(), flags);
}

BOOL DeleteFileUtf8(LPCSTR path) {
  std::wstring wide;
  return WidePath(path, wide) && DeleteFileW(wide.c_str());
}

BOOL CreateDirectoryUtf8(LPCSTR path, LPSECURITY_ATTRIBUTES security) {
  std::wstring wide;
  return WidePath(path, wide) && CreateDirectoryW(wide.c_str(), security);
}

BOOL RemoveDirectoryUtf8(LPCSTR path) {
  std::wstring wide;
  return WidePath(path, wide) && RemoveDirectoryW(wide.c_str());
}

DWORD GetCurrentDirectoryUtf8(DWORD size, LPSTR buffer) {
  // With no buffer the answer counts the terminator; the second call's length leaves it out.
  DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return 0;
  std::wstring wide(needed, L'\0');
  DWORD length = GetCurrentDirectoryW(needed, &wide[0]);
  // Another thread may change to a longer directory between the two calls; the result is then a
  // needed size, not a length.
  if (length == 0 || length >= needed) return 0;
  return AnswerUtf8(wide.c_str(), length, buffer, size);
}

BOOL SetCurrentDirectoryUtf8(LPCSTR path) {
  std::wstring wide;
  return WideText(path, wide) && SetCurrentDirectoryW(wide.c_str());
}

DWORD GetFullPathNameUtf8(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* filePart) {
  std::wstring wide, full;
  if (!WideText(path, wide) || !WideFullPath(wide.c_str(), full)) return 0;
  DWORD length = AnswerUtf8(full.c_str(), full.size(), buffer, size);
  // An answer that does not fit leaves the buffer unwritten, so there is nothing to scan.
  if (filePart && length < size) {
    // The last component, or null when the path ends in a separator.
    char* last = buffer;
    // Scanning bytes is enough, since UTF-8 never uses either separator's byte inside a longer
    // character.
    for (char* p = buffer; *p; ++p)
      if (*p == '\\' || *p == '/') last = p + 1;
    *filePart = *last ? last : nullptr;
  }
  return length;
}
