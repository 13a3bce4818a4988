// Opening a file that is to be read whole: its handle and its status in one step, so that the
// walker neither asks the system twice nor reads what is no ordinary file.
#pragma once

#include "platform/win32_api.h"

// Opens the existing file at path for reading (others may go on reading and writing it) and gives
// its status as it was when opened. Anything but an ordinary file (a directory, pipe or device)
// is refused with ERROR_ACCESS_DENIED before a byte is read, as Windows answers for such objects.
// INVALID_HANDLE_VALUE with the last error set on failure; the caller closes the handle with
// CloseHandle.
HANDLE OpenOrdinaryFile(const char* path, BY_HANDLE_FILE_INFORMATION& status);

// As OpenOrdinaryFile for the file at path that a directory listing gave listed for, sparing the
// status call where the listing has told enough: on POSIX an entry listed as an ordinary file (no
// link, pipe or device) opens with no status call and its status is the listed one (times, size
// and attributes, no identity), confirmed stays false, and the caller confirms what opened with
// ReadOrdinaryStatus before it reads more than the listed size and before it uses a byte read.
// Everywhere else confirmed is true and status is the open file's, as OpenOrdinaryFile gives it.
HANDLE OpenListedFile(const char* path, const WIN32_FIND_DATA& listed,
                      BY_HANDLE_FILE_INFORMATION& status, bool& confirmed);

// The status of the open file, as GetFileInformationByHandle gives it; anything but an ordinary
// file is refused with ERROR_ACCESS_DENIED. False, last error set, on failure.
bool ReadOrdinaryStatus(HANDLE file, BY_HANDLE_FILE_INFORMATION& status);

// Moves up to size bytes from the file position of from (open for reading) to that of to (open for
// writing), for a copy; moved says how many reached to, 0 at the end of from. On Linux the bytes
// stay inside the system, one call for both sides. False, last error set, on failure: a full disk
// (or a file-size limit) gives ERROR_DISK_FULL, also where the system reports a short write as done.
bool MoveFileBytes(HANDLE from, HANDLE to, DWORD size, DWORD& moved);
