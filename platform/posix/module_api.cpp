// Run-time loading, the tool's own path and the Windows directory, over POSIX. There are no DLLs
// here: the one module the tool looks a function up in, "Shell32.dll", is a fixed handle onto
// this layer's own ShellExecuteA; every other module is missing.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ascii_case.h"
#include "platform/win32_api.h"

namespace {

// What the Shell32 handle points at; only its address matters.
char gShellModule;

HMODULE ShellModule() { return reinterpret_cast<HMODULE>(&gShellModule); }

// Case-insensitive equality that folds only A to Z, as Windows compares module names here.
bool SameNameIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char x = FoldAsciiCase(*a);
    char y = FoldAsciiCase(*b);
    if (x != y) return false;
    if (x == '\0') return true;
  }
}

// Copies text into buffer as GetModuleFileNameA does: a text that does not fit is cut to
// size - 1 characters, still terminated, and the full size is answered with
// ERROR_INSUFFICIENT_BUFFER (the behaviour of current Windows versions).
DWORD CopyCut(const std::string& text, LPSTR buffer, DWORD size) {
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (text.size() < size) {
    memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
  }
  memcpy(buffer, text.data(), size - 1);
  buffer[size - 1] = '\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

// The home directory: $HOME when it is an absolute path, else the user database's entry.
std::string HomeDirectory() {
  const char* home = getenv("HOME");
  if (home && home[0] == '/') return home;
  struct passwd* entry = getpwuid(getuid());
  if (entry && entry->pw_dir && entry->pw_dir[0] == '/') return entry->pw_dir;
  return std::string();
}

// Creates every missing directory of path, owner-only; existing ones are left as they are.
void CreateOwnerOnlyPath(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (!prefix.empty()) mkdir(prefix.c_str(), 0700);
    if (slash == std::string::npos) break;
  }
}

}  // namespace

// Only "Shell32.dll" (in any case) loads; the message modules "netmsg.dll" and "wininet.dll"
// do not exist here, so callers fall back as they do on Windows when a module is missing.
HMODULE LoadLibraryA(LPCSTR name) {
  if (name && SameNameIgnoringCase(name, "Shell32.dll")) return ShellModule();
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

// Loading as a data file changes nothing: no module here has resources.
HMODULE LoadLibraryExA(LPCSTR name, HANDLE, DWORD) { return LoadLibraryA(name); }

// Shell32's only export here is ShellExecuteA (platform/posix/shell_api.cpp). Names compare
// exactly, as export names do.
FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (module != ShellModule()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (name && strcmp(name, "ShellExecuteA") == 0) return reinterpret_cast<FARPROC>(&ShellExecuteA);
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

// The Shell32 handle stays valid for the whole process, so freeing it only checks it.
BOOL FreeLibrary(HMODULE module) {
  if (module == ShellModule()) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

// The tool's own path from /proc/self/exe; only the tool's own module (null) is known.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  if (module != nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length < 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  return CopyCut(std::string(path, static_cast<size_t>(length)), buffer, size);
}

// Linux has no Windows directory; the place for per-user state is $XDG_STATE_HOME when it is
// an absolute path, else $HOME/.local/state. It is created, owner-only, when it is missing. As
// on Windows, a buffer that is too small is left alone and the size needed (with the
// terminator) is answered; 0 means that no directory can be named (no home directory).
UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
  std::string directory;
  const char* state = getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') {
    directory = state;
  } else {
    std::string home = HomeDirectory();
    if (home.empty()) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return 0;
    }
    directory = home + (home.back() == '/' ? "" : "/") + ".local/state";
  }
  struct stat info;
  if (stat(directory.c_str(), &info) != 0) CreateOwnerOnlyPath(directory);
  if (!buffer || directory.size() >= size) return static_cast<UINT>(directory.size() + 1);
  memcpy(buffer, directory.c_str(), directory.size() + 1);
  return static_cast<UINT>(directory.size());
}
