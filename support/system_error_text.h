// The reason for a failure as a user of the system reads it, for the console's error lines.
#pragma once

#include <cstdint>

// Fills buffer (size bytes, cut to fit) with the system's own words for the Win32 code: the C
// library's text on Linux, the system's message (GetWin32ErrorText) on Windows and for every
// code without a Linux counterpart. Returns the length of the text.
int GetSystemErrorText(uint32_t code, char* buffer, int size);

// Fills buffer (size bytes, cut to fit) with the system's own words for errno value error of a
// failed file operation: the C library's text, except where the system's message says more (a
// full disk on Windows, which the runtime's text does not name). Returns the length of the text.
int GetFileErrorText(int error, char* buffer, int size);
