// Internal to the POSIX file calls: Win32 attributes and file times from a file's status, shared
// by the attribute, time and enumeration calls so that they all describe a file alike.
#pragma once

#include <sys/stat.h>
#include <time.h>

#include <string>

#include "platform/win32_api.h"

// The mark in a find record's dwReserved1 of an entry that was an ordinary file when listed (no
// link, directory, pipe or device): opening it needs no status call to know what it is.
constexpr DWORD kListedOrdinaryFile = 0x4F524446;

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01, the two epochs.
constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;

// A POSIX time as a FILETIME: 100-nanosecond intervals since 1601-01-01 (UTC).
FILETIME FileTimeFromTimespec(const struct timespec& time);
// The inverse, for setting file times.
struct timespec TimespecFromFileTime(const FILETIME& time);

// The Win32 attributes of a file with this status: FILE_ATTRIBUTE_DIRECTORY for a directory,
// FILE_ATTRIBUTE_READONLY when the owner lacks write permission, FILE_ATTRIBUTE_NORMAL when
// neither applies. Linux has no hidden attribute, so FILE_ATTRIBUTE_HIDDEN never appears.
DWORD AttributesFromStatus(const struct stat& status);

// The status of posixPath for Win32 callers: a symbolic link reports its target's status (the
// link's own when the target is missing) and sets *isLink. False with errno set on failure.
bool ReadStatus(const std::string& posixPath, struct stat* status, bool* isLink);

// ReadStatus of the entry name in the open directory directoryFd, which spares the system the
// walk along the directory's path.
bool ReadStatusAt(int directoryFd, const std::string& name, struct stat* status, bool* isLink);

// The information GetFileInformationByHandle gives for a file of this status: the volume serial
// number comes from the device and the file index from the inode, so that two handles name the
// same file exactly when both pairs agree.
void FileInformationFromStatus(const struct stat& status, BY_HANDLE_FILE_INFORMATION* info);

// AttributesFromStatus of ReadStatus, with FILE_ATTRIBUTE_REPARSE_POINT added for a link.
DWORD AttributesOf(const struct stat& status, bool isLink);
