// The reason for a Win32 error code in the words of the system the tool runs on, for messages
// that a user of that system reads: the C library's texts on Linux, the system's messages on
// Windows.
#pragma once

#include <cstddef>

#include "platform/win32_api.h"

// Fills buffer (size bytes, cut to fit) with the system's own text for code and returns true;
// false, with the buffer untouched, when the system's own text is the Win32 message itself
// (on Windows) or the code has no counterpart.
bool NativeErrorWords(DWORD code, char* buffer, size_t size);

// The Win32 code whose message is the system's own words for errno error of a file operation, 0
// where the C library's text is (Linux), or where no message says more.
DWORD SystemCodeOfFileError(int error);
