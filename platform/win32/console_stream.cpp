// The console streams on Windows: _isatty, and no buffering in place of line buffering.
#include "platform/console_stream.h"

#include <io.h>

#include <atomic>

#include "platform/win32/unbuffered_streams.h"
#include "platform/win32_api.h"

namespace {

std::atomic<bool> gStandardOutputUnbuffered{false};  // set once LineBufferStandardOutput took its buffer
// Whether standard output ([0]) and standard error ([1]) go to a device that is no console: -1
// not looked at yet, else 0 or 1; found once for each (workers may ask at once, and find the same).
std::atomic<int> gGoesToDevice[2] = {{-1}, {-1}};

bool GoesToDevice(FILE* stream, std::atomic<int>& known) {
  if (known.load() < 0) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    known = handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR &&
                    !GetConsoleMode(handle, &mode)
                ? 1
                : 0;
  }
  return known.load() == 1;
}

}  // namespace

bool StreamIsTerminal(FILE* stream) { return _isatty(_fileno(stream)) != 0; }

// NOTE: the Microsoft C runtime treats _IOLBF as full buffering, so standard output is left
// unbuffered instead: every write call reaches the pipe or file at once, lines included. A
// device that is no console (NUL) is written at once by the runtime anyway; unbuffered, it is
// written by the line as the others are (WriteStreamText).
void LineBufferStandardOutput() {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout)));
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) return;
  if (setvbuf(stdout, nullptr, _IONBF, 0) == 0) NoteUnbufferedStandardOutput();
}

void NoteUnbufferedStandardOutput() { gStandardOutputUnbuffered = true; }

bool IsUnbufferedDevice(FILE* stream) {
  if (stream == stderr) return GoesToDevice(stderr, gGoesToDevice[1]);
  return stream == stdout && gStandardOutputUnbuffered && GoesToDevice(stdout, gGoesToDevice[0]);
}
