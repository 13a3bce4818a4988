// The raise functions of the exception family.
#include "support/raise.h"

#include <cstdarg>

#include "platform/win32_api.h"

namespace {

// An argument list that is ended when the frame that started it is left, also by the throw
// that the list's object is built for.
struct ArgumentList {
  va_list args;
  ~ArgumentList() { va_end(args); }
};

}  // namespace

void RaiseRuntimeError(const SourceLocation& where, const char* format, ...) {
  if (!format) throw cExRuntime(where);
  ArgumentList list;
  va_start(list.args, format);
  throw cExRuntime(where, format, list.args);
}

void RaiseWin32Error(const SourceLocation& where, const char* format, ...) {
  uint32_t error = GetLastError();
  if (!format) throw cExWin32(error, where);
  ArgumentList list;
  va_start(list.args, format);
  throw cExWin32(error, where, format, list.args);
}

void RaiseWinException(const SourceLocation& where, uint32_t exceptionCode,
                       const void* address) {
  throw cExWinExcept(exceptionCode, address, where);
}

void RaiseMemoryError(const SourceLocation& where, int32_t size) {
  throw cExMemory(size, where);
}
