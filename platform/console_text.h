// Writing the tool's UTF-8 text to a stream so that a person reads it right. A Windows console
// shows bytes through its code page, which cannot show every script, so there the text goes to
// the console as characters; files, pipes and every other target get the bytes as they are.
#pragma once

#include <cstddef>
#include <cstdio>

// Writes length bytes of text to stream (flushing what the stream held first, where the text
// goes to a console window by another road). False when the write failed.
bool WriteStreamText(FILE* stream, const char* text, size_t length);
