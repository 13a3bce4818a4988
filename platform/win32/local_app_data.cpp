// The local application-data folder from the shell's folder call, looked up at run time as the
// tool's other shell call is, so that the tool does not link the shell library.
#include "platform/local_app_data.h"

#include <shlobj.h>

#include "platform/win32/wide_path.h"
#include "platform/win32_api.h"

namespace {

// SHGetFolderPathW: folder number, flags, a MAX_PATH buffer; S_OK on success.
typedef HRESULT(WINAPI* FolderPathFunction)(HWND, int, HANDLE, DWORD, LPWSTR);

}  // namespace

size_t GetLocalAppDataDirectory(char* buffer, size_t size) {
  HMODULE shell = LoadLibraryW(L"shell32.dll");
  if (!shell) return 0;
  auto folderPath = reinterpret_cast<FolderPathFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(shell, "SHGetFolderPathW")));
  wchar_t folder[MAX_PATH] = L"";
  bool found = folderPath && folderPath(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE,
                                        nullptr, SHGFP_TYPE_CURRENT, folder) == S_OK;
  FreeLibrary(shell);
  if (!found || !folder[0]) return 0;
  DWORD length = AnswerUtf8(folder, wcslen(folder), buffer, static_cast<DWORD>(size));
  return length < size ? length : 0;
}
