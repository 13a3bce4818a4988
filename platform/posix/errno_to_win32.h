// Internal to the POSIX file calls: Win32 error codes for the system's errno values, chosen as
// Windows reports the same situation, and the Linux form of the paths they are given.
#pragma once

#include <string>

#include "platform/win32_api.h"

// The Win32 code for errno value error, without regard to a path.
DWORD Win32ErrorFromErrno(int error);

// The Win32 code for error met on posixPath: a missing entry (ENOENT) is ERROR_FILE_NOT_FOUND
// when its parent directory exists and ERROR_PATH_NOT_FOUND when the parent is missing too.
DWORD Win32ErrorForPath(int error, const std::string& posixPath);

// Sets the last error to Win32ErrorForPath(errno, posixPath) and returns FALSE, for the
// common "fail with the system's reason" ending of a call. For a missing entry the parent is
// looked at only when GetLastError is called.
BOOL FailWithErrno(const std::string& posixPath);

// Makes the last error Win32ErrorForPath(ENOENT, posixPath), worked out when GetLastError is
// next called on this thread (a SetLastError before that forgets it).
void SetLastErrorOfMissingPath(const std::string& posixPath);

// The path as Linux reads it: every '\' becomes '/'. A null path gives an empty one.
std::string ToPosixPath(const char* path);

// The parent directory of posixPath by its text ("." for a single component, "/" for the root).
std::string PosixParentDirectory(const std::string& posixPath);
