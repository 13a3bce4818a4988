// Windows text files: reads are binary (the engine folds CR LF, so Ctrl-Z stays a byte);
// writes use the runtime library's text mode, which only turns LF into CR LF.
#include "platform/text_file.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>

#include "platform/win32_api.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/win32/wide_path.h"

namespace {

// "rt" -> "rb"; "wt" and "at" stay (the runtime's text mode is right for writing); "wb" stays.
void TranslateMode(const char* mode, char* out) {
  out[0] = mode[0];
  out[1] = mode[0] == 'r' || (mode[0] == 'w' && mode[1] == 'b') ? 'b' : 't';
  out[2] = '\0';
}

// The wide path and mode for the runtime's wide open calls; false, errno set, for a path that
// is no UTF-8.
bool WideOpenArguments(const char* path, const char* mode, std::wstring& widePath,
                       wchar_t (&wideMode)[3]) {
  char actual[3];
  TranslateMode(mode, actual);
  for (int i = 0; i < 3; ++i) wideMode[i] = static_cast<wchar_t>(actual[i]);
  if (WidePath(path, widePath)) return true;
  errno = EINVAL;
  return false;
}

}  // namespace

FILE* OpenTextFile(const char* path, const char* mode) {
  std::wstring widePath;
  wchar_t wideMode[3];
  if (!WideOpenArguments(path, mode, widePath, wideMode)) return nullptr;
  return _wfopen(widePath.c_str(), wideMode);
}

FILE* OpenTextStream(HANDLE file, const char* mode) {
  if (!mode || (mode[0] != 'r' && mode[0] != 'w')) {
    CloseHandle(file);
    errno = EINVAL;
    return nullptr;
  }
  char actual[3];
  TranslateMode(mode, actual);
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file),
                           (mode[0] == 'r' ? _O_RDONLY : _O_WRONLY) |
                               (actual[1] == 'b' ? _O_BINARY : _O_TEXT));
  if (fd < 0) {
    CloseHandle(file);
    return nullptr;
  }
  FILE* stream = _fdopen(fd, actual);
  if (!stream) _close(fd);  // closes the handle too
  return stream;
}

FILE* OpenTextFileDenyWriters(const char* path, const char* mode) {
  std::wstring widePath;
  wchar_t wideMode[3];
  if (!WideOpenArguments(path, mode, widePath, wideMode)) return nullptr;
  return _wfsopen(widePath.c_str(), wideMode, _SH_DENYWR);
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}
