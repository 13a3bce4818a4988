// Internal to the POSIX file calls: opening a file without ever waiting on it, shared by the
// Win32 file calls and the text files so that every open treats pipes and devices alike.
#pragma once

#include <sys/stat.h>

// open(2) of path with flags (O_NONBLOCK and O_CLOEXEC added) and mode: a named pipe with nobody
// at the other end fails or opens at once instead of blocking the run. status receives the open
// file's status. Only what is no ordinary file is switched back to blocking reads and writes,
// since O_NONBLOCK does nothing to an ordinary file. -1 with errno set on failure.
int OpenWithoutWaiting(const char* path, int flags, mode_t mode, struct stat* status);
