// Internal to the POSIX layer: how a Win32 file handle carries its descriptor, shared by the file
// calls and the text streams that are opened on a handle.
#pragma once

#include <cstdint>

#include "platform/win32_api.h"

// A file handle is its descriptor plus one, so that no valid handle is null or
// INVALID_HANDLE_VALUE.
inline HANDLE HandleFromDescriptor(int fd) {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd) + 1);
}

// The descriptor of a file handle; -1 (with ERROR_INVALID_HANDLE set) for null or invalid ones.
inline int DescriptorOf(HANDLE handle) {
  intptr_t value = reinterpret_cast<intptr_t>(handle) - 1;
  if (value < 0 || value > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  return static_cast<int>(value);
}
