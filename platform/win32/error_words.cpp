// On Windows the system's own words for a Win32 code are its message, which the caller has.
#include "platform/error_words.h"

#include <cerrno>

bool NativeErrorWords(DWORD, char*, size_t) { return false; }

DWORD SystemCodeOfFileError(int error) { return error == ENOSPC ? ERROR_DISK_FULL : 0; }
