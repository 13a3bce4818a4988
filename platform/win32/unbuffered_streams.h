// Which standard streams hold no buffer of the runtime's, so that console text may be written
// to them past fwrite (which under Wine writes such a stream in text mode a byte a call).
#pragma once

#include <cstdio>

// Notes that LineBufferStandardOutput has made standard output unbuffered.
void NoteUnbufferedStandardOutput();

// True for standard error, which the runtime never buffers, and for standard output once noted.
bool IsUnbufferedStandardStream(FILE* stream);
