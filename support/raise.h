// The raise functions: each builds one exception object as the thrown object itself (no copy,
// so the report shows the number taken at construction) and throws it. They never return.
// Callers fill where with their module tag and the line of the raise statement.
#pragma once

#include <cstdint>

#include "support/exception.h"

// Throws cExRuntime: the operation is the formatted text ("Runtime error" is the error text);
// a null format gives no operation text.
[[noreturn]] void RaiseRuntimeError(const SourceLocation& where, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Throws cExWin32 with the thread's last error, read before anything else can change it; the
// operation is the formatted text (none for a null format).
[[noreturn]] void RaiseWin32Error(const SourceLocation& where, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Throws cExWinExcept for a fault with exceptionCode at address.
[[noreturn]] void RaiseWinException(const SourceLocation& where, uint32_t exceptionCode,
                                    const void* address);

// Throws cExMemory for a failed allocation of size bytes.
[[noreturn]] void RaiseMemoryError(const SourceLocation& where, int32_t size);
