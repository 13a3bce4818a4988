// The message text of a Win32 error code as one clean line, for error reports and cExWin32.
#pragma once

#include <cstdint>

// Fills buffer (size bytes) with the text of code: the system's message, else the text of the
// message modules "netmsg.dll" or "wininet.dll", else "<Unknown error %lu>", cut to fit. Line
// breaks become blanks and trailing white space is dropped. Returns the length of the text;
// 0 without touching the buffer when buffer is null or size is below 1.
int GetWin32ErrorText(uint32_t code, char* buffer, int size);
