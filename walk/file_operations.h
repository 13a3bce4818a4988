// The file operations of the per-file decision: reading and copying file times, and making an
// existing destination file replaceable, and file sizes. All open their file without sharing.
#pragma once

#include "platform/win32_api.h"

// Reads the file's times into the non-null ones of creation, access and lastWrite. False when
// the file cannot be opened for reading or its times cannot be read.
bool QueryFileTimes(const char* path, FILETIME* creation, FILETIME* access, FILETIME* lastWrite);
// Sets the file's times from the non-null ones of creation, access and lastWrite. False when the
// file cannot be opened for writing or its times cannot be set.
bool ApplyFileTimes(const char* path, const FILETIME* creation, const FILETIME* access,
                    const FILETIME* lastWrite);
// True when the source was written after the destination, or when either time cannot be read.
bool SourceIsNewer(const char* source, const char* destination);
// Gives the destination the source's last-write time; true when both steps worked.
bool CopyLastWriteTime(const char* source, const char* destination);
// Makes the destination replaceable: true when nothing is there or its attributes were reset
// to normal (read-only, hidden, system and archive cleared); false when it is a directory or its
// attributes cannot be reset.
bool PrepareDestination(const char* destination);
// The size of the named file (its low 32 bits), or 0 when it cannot be opened.
unsigned QueryFileSize(const char* path);
