// UTF-8 paths and texts in the wide form that the wide Win32 calls take, and wide answers back
// in UTF-8 as the ANSI calls give them.
#pragma once

#include <string>

#include "platform/win32_api.h"

// The wide form of path for a wide file call: the path as given while its full form stays below
// the limit of the plain form (the 248 characters of a directory), otherwise the extended-length
// form (\\?\C:\..., \\?\UNC\server\...) of its full path, which reaches 32,767 characters.
// A null path is taken as empty. False, with ERROR_NO_UNICODE_TRANSLATION as the last error,
// when path is no UTF-8.
bool WidePath(const char* path, std::wstring& out);

// The wide form of a text that is no path (a module's name); false, last error set as above,
// when it is no UTF-8.
bool WideText(const char* text, std::wstring& out);

// The full path of a wide path, as GetFullPathNameW gives it at any length; false, last error
// set, when the system cannot make one.
bool WideFullPath(const wchar_t* path, std::wstring& out);

// Writes the UTF-8 of count wide units into buffer (size bytes) as the ANSI calls answer: the
// length written without its terminator, or, when buffer cannot hold it all, the size needed
// with the terminator (buffer is then left as it was).
DWORD AnswerUtf8(const wchar_t* units, size_t count, char* buffer, DWORD size);
