// The console streams on POSIX: isatty, and the C library's line buffering.
#include "platform/console_stream.h"

#include <unistd.h>

bool StreamIsTerminal(FILE* stream) { return isatty(fileno(stream)) == 1; }

void LineBufferStandardOutput() {
  if (!StreamIsTerminal(stdout)) setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
}
