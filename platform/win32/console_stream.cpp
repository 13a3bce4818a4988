// The console streams on Windows: _isatty, and no buffering in place of line buffering.
#include "platform/console_stream.h"

#include <io.h>

bool StreamIsTerminal(FILE* stream) { return _isatty(_fileno(stream)) != 0; }

// NOTE: the Microsoft C runtime treats _IOLBF as full buffering, so standard output is left
// unbuffered instead: every write call reaches the pipe or file at once, lines included.
void LineBufferStandardOutput() {
  if (!StreamIsTerminal(stdout)) setvbuf(stdout, nullptr, _IONBF, 0);
}
