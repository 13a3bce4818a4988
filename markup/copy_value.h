// Copying an attribute value into a fixed buffer for the handlers that turn images and image-map
// areas into text: quotes taken off, brackets put around, the copy cut to the buffer.
#pragma once

#include <cstddef>

// Copies the length characters at src into dst, a buffer of size bytes (at least 3), and
// terminates it. With unquote, a leading quote ('"' or '\'') is skipped and a trailing one removed.
// A non-zero open is written first unless src already begins with it, and a non-zero close is
// appended to a non-empty copy unless it already ends with it; at most size - 3 characters of src
// are copied, so the brackets always fit.
void CopyValue(char* dst, int size, const char* src, size_t length, bool unquote, char open, char close);
