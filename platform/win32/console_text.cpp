// On a Windows console the text is written as UTF-16 with WriteConsoleW, which shows every script
// whatever the console's code page, without changing that code page for the shell after the run.
// Standard output and error are looked at once each; any other stream is a file.
#include "platform/console_text.h"

#include <io.h>

#include <atomic>
#include <climits>
#include <string>

#include "platform/utf16_text.h"
#include "platform/win32/unbuffered_streams.h"
#include "platform/win32_api.h"

namespace {

// WriteConsoleW takes at most this many units in one call on older systems.
constexpr size_t kConsoleChunk = 8192;

// The console behind stream, or null when stream goes to a file or a pipe.
HANDLE ConsoleOf(FILE* stream) {
  if (stream != stdout && stream != stderr) return nullptr;
  // -1 unknown, 0 no console, 1 a console; found once for each of the two streams (workers may
  // ask at once, and find the same).
  static std::atomic<int> known[2] = {{-1}, {-1}};
  std::atomic<int>& state = known[stream == stdout ? 0 : 1];
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  if (state.load() < 0) {
    DWORD mode = 0;
    state = handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? 1 : 0;
  }
  return state.load() ? handle : nullptr;
}

bool WriteToConsole(HANDLE console, const std::wstring& units) {
  for (size_t at = 0; at < units.size();) {
    DWORD count = static_cast<DWORD>(units.size() - at < kConsoleChunk ? units.size() - at
                                                                        : kConsoleChunk);
    // Keep a surrogate pair in one call.
    if (count == kConsoleChunk && (units[at + count - 1] & 0xFC00) == 0xD800) --count;
    DWORD written = 0;
    if (!WriteConsoleW(console, units.data() + at, count, &written, nullptr) || written == 0)
      return false;
    at += written;
  }
  return true;
}

// Writes text to an unbuffered stream on a device (NUL) with one _write, which makes the same
// line ends as fwrite. NOTE: not fwrite: Wine's writes such a stream in text mode a byte per
// system call (about fifty a line of the run's list). Pipes and files, which it writes a call at
// a time and which may keep a writer waiting, stay with fwrite. What _write did not take goes to
// fwrite, which then fails too and leaves the error on the stream for ferror.
bool WriteUnbufferedText(FILE* stream, const char* text, size_t length) {
  int taken = length <= INT_MAX / 2 ? _write(_fileno(stream), text, static_cast<unsigned>(length)) : -1;
  size_t done = taken > 0 ? static_cast<size_t>(taken) : 0;
  if (done >= length) return true;
  return fwrite(text + done, 1, length - done, stream) == length - done;
}

}  // namespace

bool WriteStreamText(FILE* stream, const char* text, size_t length) {
  HANDLE console = ConsoleOf(stream);
  std::wstring units;
  // Text that is no UTF-8 goes as bytes: the console shows it as it always has.
  if (!console || !AppendUtf16(text, length, units)) {
    if (length > 0 && IsUnbufferedDevice(stream)) return WriteUnbufferedText(stream, text, length);
    return fwrite(text, 1, length, stream) == length;
  }
  fflush(stream);
  return WriteToConsole(console, units);
}
