// Which standard streams hold no buffer of the runtime's and go to a device that is no console
// (NUL), so that console text may be written to them past fwrite, which under Wine writes such a
// stream in text mode a byte a call. (A pipe or a file it writes a call at a time.)
#pragma once

#include <cstdio>

// Notes that LineBufferStandardOutput has made standard output unbuffered.
void NoteUnbufferedStandardOutput();

// True for standard error, which the runtime never buffers, and for standard output once noted,
// when the stream goes to a device that is no console.
bool IsUnbufferedDevice(FILE* stream);
