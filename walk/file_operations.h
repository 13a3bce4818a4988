// The file operations of the per-file decision: looking at a destination and its source,
// reading and copying file times, making an existing destination file replaceable, and file
// sizes. The time operations open their file without sharing; the looks open nothing.
#pragma once

#include "platform/win32_api.h"

// Reads the file's times into the non-null ones of creation, access and lastWrite. False when
// the file cannot be opened for reading or its times cannot be read.
bool QueryFileTimes(const char* path, FILETIME* creation, FILETIME* access, FILETIME* lastWrite);
// Sets the file's times from the non-null ones of creation, access and lastWrite. False when the
// file cannot be opened for writing or its times cannot be set.
bool ApplyFileTimes(const char* path, const FILETIME* creation, const FILETIME* access,
                    const FILETIME* lastWrite);
// What one look at a destination, and at its source when the destination exists, tells the
// per-file decision.
struct DestinationLook {
  bool isSource = false;      // the destination is the source file itself
  bool sourceIsNewer = true;  // the source was written after the destination, or a time is
                              // missing (no destination, or a directory in its place)
};
// Looks at the destination, and at the source only when the destination exists: no file is
// opened for reading or writing, and nothing is changed.
DestinationLook LookAtDestination(const char* source, const char* destination);
// Gives the destination the source's last-write time; true when both steps worked.
bool CopyLastWriteTime(const char* source, const char* destination);
// Makes the destination replaceable: true when nothing is there or its attributes were reset
// to normal (read-only, hidden, system and archive cleared); false when it is a directory or its
// attributes cannot be reset.
bool PrepareDestination(const char* destination);
// The size of the named file (its low 32 bits), or 0 when it cannot be looked at or is a
// directory.
unsigned QueryFileSize(const char* path);
