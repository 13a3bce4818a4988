// Directory enumeration on Windows: the wide find calls, their records given with UTF-8 names.
#include <cstring>
#include <string>

#include "platform/utf16_text.h"
#include "platform/win32/wide_path.h"
#include "platform/win32_api.h"

namespace {

// Copies a wide name into a UTF-8 field; the field holds three bytes for each unit of the wide
// one, so the name always fits.
template <size_t kSize, size_t kWideSize>
void CopyName(const wchar_t (&wide)[kWideSize], char (&field)[kSize]) {
  static_assert(kSize >= 3 * kWideSize, "a UTF-8 name field holds three bytes a unit");
  std::string name;
  AppendUtf8(wide, wcsnlen(wide, kWideSize), name);
  memcpy(field, name.c_str(), name.size() + 1);
}

void Describe(const WIN32_FIND_DATAW& wide, Utf8FindData* record) {
  record->dwFileAttributes = wide.dwFileAttributes;
  record->ftCreationTime = wide.ftCreationTime;
  record->ftLastAccessTime = wide.ftLastAccessTime;
  record->ftLastWriteTime = wide.ftLastWriteTime;
  record->nFileSizeHigh = wide.nFileSizeHigh;
  record->nFileSizeLow = wide.nFileSizeLow;
  record->dwReserved0 = wide.dwReserved0;
  record->dwReserved1 = wide.dwReserved1;
  CopyName(wide.cFileName, record->cFileName);
  CopyName(wide.cAlternateFileName, record->cAlternateFileName);
}

}  // namespace

HANDLE FindFirstFileUtf8(LPCSTR pattern, Utf8FindData* record) {
  std::wstring wide;
  if (!WidePath(pattern, wide)) return INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW(wide.c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) Describe(found, record);
  return find;
}

BOOL FindNextFileUtf8(HANDLE find, Utf8FindData* record) {
  WIN32_FIND_DATAW found;
  if (!FindNextFileW(find, &found)) return FALSE;
  Describe(found, record);
  return TRUE;
}
