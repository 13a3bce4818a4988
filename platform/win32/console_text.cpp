// On a Windows console the text is written as UTF-16 with WriteConsoleW, which shows every script
// whatever the console's code page, without changing that code page for the shell after the run.
// Standard output and error are looked at once each; any other stream is a file.
#include "platform/console_text.h"

#include <io.h>

#include <atomic>
#include <string>

#include "platform/utf16_text.h"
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

}  // namespace

bool WriteStreamText(FILE* stream, const char* text, size_t length) {
  HANDLE console = ConsoleOf(stream);
  std::wstring units;
  // Text that is no UTF-8 goes as bytes: the console shows it as it always has.
  if (!console || !AppendUtf16(text, length, units))
    return fwrite(text, 1, length, stream) == length;
  fflush(stream);
  return WriteToConsole(console, units);
}
