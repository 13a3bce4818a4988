// The encodings a document's byte-order mark announces, and the conversions between UTF-16 and
// the UTF-8 bytes the engine cleans. Everything without a UTF-16 mark is cleaned as the bytes it
// is; a UTF-32 mark makes the walk copy the file instead.
#pragma once

#include <cstddef>

enum class DocumentEncoding {
  kBytes,    // no mark we convert: cleaned byte for byte (UTF-8, ASCII, any 8-bit code page)
  kUtf16Le,  // FF FE, 16-bit units with the low byte first
  kUtf16Be,  // FE FF, 16-bit units with the high byte first
  kUtf32,    // FF FE 00 00 or 00 00 FE FF: not cleaned at all
};

// The encoding the first size bytes of a document announce.
DocumentEncoding DetectDocumentEncoding(const char* bytes, size_t size);

// The encoding the first bytes of the file at path announce; kBytes when it cannot be read.
DocumentEncoding ReadDocumentEncoding(const char* path);

// The length of the mark of encoding (0 for kBytes).
size_t MarkLength(DocumentEncoding encoding);

// Decodes the UTF-16 units of data[0, size) in the given byte order into UTF-8 at out (room for
// 3 bytes per 2 input bytes); returns the bytes stored and sets consumed to the input bytes
// decoded. An unpaired surrogate becomes the 3 bytes its code would have in UTF-8, so that it
// comes back unchanged from EncodeUtf16. A high surrogate at the very end is left undecoded
// unless atEnd, and so is an odd last byte.
size_t DecodeUtf16(const char* data, size_t size, bool bigEndian, bool atEnd, char* out, size_t& consumed);

// Encodes the UTF-8 bytes of data[0, size) as UTF-16 units in the given byte order at out (room
// for 4 bytes per input byte), every LF as CR LF; returns the bytes stored and sets consumed.
// A byte that begins no valid sequence becomes U+FFFD; a sequence cut by the end of data is left
// unencoded unless atEnd.
size_t EncodeUtf16(const char* data, size_t size, bool bigEndian, bool atEnd, char* out, size_t& consumed);
