// Copying an attribute value into a fixed buffer for the handlers that turn images and image-map
// areas into text: quotes taken off, brackets put around, the copy cut to the buffer.
#pragma once

// Copies src into dst, a buffer of size bytes (at least 3), and terminates it. A null src gives
// an empty dst. With unquote, a leading quote ('"' or '\'') is skipped and a trailing one removed.
// A non-zero open is written first unless src already begins with it, and a non-zero close is
// appended to a non-empty copy unless it already ends with it; at most size - 3 characters of src
// are copied, so the brackets always fit.
void CopyValue(char* dst, const char* src, int size, bool unquote, char open, char close);
