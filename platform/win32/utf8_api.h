// The Win32 calls of the tool, on Windows, take and give UTF-8: each A name below is our own
// function over the wide call, so that any name in any script can be reached, and a path too long
// for the ANSI calls goes to the wide one in its extended-length form (\\?\). Included by
// platform/win32_api.h after <windows.h>; the tool's code calls the A names as before.
#pragma once

// The find record of the tool on Windows: the wide record's fields with its names in UTF-8.
// A name of up to MAX_PATH - 1 UTF-16 units takes up to three bytes a unit.
struct Utf8FindData {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[3 * MAX_PATH];
  char cAlternateFileName[3 * 14];
};

HANDLE CreateFileUtf8(LPCSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                      DWORD disposition, DWORD flags, HANDLE templateFile);
DWORD GetFileAttributesUtf8(LPCSTR path);
BOOL SetFileAttributesUtf8(LPCSTR path, DWORD attributes);
BOOL MoveFileExUtf8(LPCSTR existing, LPCSTR newName, DWORD flags);
BOOL DeleteFileUtf8(LPCSTR path);
BOOL CreateDirectoryUtf8(LPCSTR path, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectoryUtf8(LPCSTR path);
DWORD GetCurrentDirectoryUtf8(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryUtf8(LPCSTR path);
DWORD GetFullPathNameUtf8(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* filePart);
HANDLE FindFirstFileUtf8(LPCSTR pattern, Utf8FindData* record);
BOOL FindNextFileUtf8(HANDLE find, Utf8FindData* record);
DWORD FormatMessageUtf8(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                        LPSTR buffer, DWORD size, va_list* arguments);
HMODULE LoadLibraryUtf8(LPCSTR name);
HMODULE LoadLibraryExUtf8(LPCSTR name, HANDLE reserved, DWORD flags);
DWORD GetModuleFileNameUtf8(HMODULE module, LPSTR buffer, DWORD size);
UINT GetWindowsDirectoryUtf8(LPSTR buffer, UINT size);

#define WIN32_FIND_DATA Utf8FindData
#define CreateFileA CreateFileUtf8
#define GetFileAttributesA GetFileAttributesUtf8
#define SetFileAttributesA SetFileAttributesUtf8
#define MoveFileExA MoveFileExUtf8
#define DeleteFileA DeleteFileUtf8
#define CreateDirectoryA CreateDirectoryUtf8
#define RemoveDirectoryA RemoveDirectoryUtf8
#define GetCurrentDirectoryA GetCurrentDirectoryUtf8
#define SetCurrentDirectoryA SetCurrentDirectoryUtf8
#define GetFullPathNameA GetFullPathNameUtf8
#define FindFirstFileA FindFirstFileUtf8
#define FindNextFileA FindNextFileUtf8
#define FormatMessageA FormatMessageUtf8
#define LoadLibraryA LoadLibraryUtf8
#define LoadLibraryExA LoadLibraryExUtf8
#define GetModuleFileNameA GetModuleFileNameUtf8
#define GetWindowsDirectoryA GetWindowsDirectoryUtf8
