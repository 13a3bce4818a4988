// The reason for a failure as a user of the system reads it, for the console's error lines.
#pragma once

#include <cstdint>

// Fills buffer (size bytes, cut to fit) with the system's own words for the Win32 code: the C
// library's text on Linux, the system's message (GetWin32ErrorText) on Windows and for every
// code without a Linux counterpart. Returns the length of the text.
int GetSystemErrorText(uint32_t code, char* buffer, int size);
