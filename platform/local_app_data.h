// The user's own folder for a program's local data: where the diagnostics log goes when the
// Windows directory cannot be written, as it cannot for a standard user on today's Windows.
#pragma once

#include <cstddef>

// Writes the folder (%LOCALAPPDATA% on Windows, C:\Users\<user>\AppData\Local) in UTF-8 into
// buffer, of size bytes, and returns its length; 0 when it cannot be had or does not fit, and
// always on POSIX systems, whose diagnostics log lies in the user's own state directory already.
size_t GetLocalAppDataDirectory(char* buffer, size_t size);
