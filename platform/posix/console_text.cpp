// POSIX terminals take UTF-8 as bytes: the text goes to the stream as it is.
#include "platform/console_text.h"

bool WriteStreamText(FILE* stream, const char* text, size_t length) {
  return fwrite(text, 1, length, stream) == length;
}
