// The road of the documents whose bytes no rule may touch (script files and style sheets): every
// byte of the source goes to the destination as it was read, line ends and encoding included.
#pragma once

#include "markup/byte_stream.h"

// Copies every byte of source to destination. 0 when done (a read error only ends the bytes;
// the source reports it), else the errno of the failed write (EIO when the sink gave none), or
// ENOMEM when no buffer could be had.
int CopyUnchanged(cByteSource& source, cByteSink& destination);
