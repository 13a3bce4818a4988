// The file operations of the per-file decision: looking at a destination and its source,
// reading and copying file times, making an existing destination file replaceable, and file
// sizes. The time operations open their file without sharing; the looks open nothing.
#pragma once

#include <cstdint>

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
  bool exists = false;        // a file, directory or link stands at the destination
  bool isSource = false;      // the destination is the source file itself
  bool sourceIsNewer = true;  // the source was written after the destination, or a time is
                              // missing (no destination, or a directory in its place)
  bool isDirectory = false;   // a directory, or a link to one, stands at the destination, which
                              // a move cannot replace
};
// Looks at the destination of source, whose find record is entry, in another directory than the
// source's. Only a link, or a destination with more than one name, can then be the source under
// another name: only then (and always where links do not show, under Wine) are both looked at
// through their links, and otherwise the source's time comes from its find record. A file or a link to one stands in no move's way (the move
// replaces the link, its target untouched). No file is opened for reading or writing, and nothing
// is changed.
DestinationLook LookAtDestination(const char* source, const WIN32_FIND_DATA& entry,
                                  const char* destination);
// Gives the destination the source's last-write time; true when both steps worked.
bool CopyLastWriteTime(const char* source, const char* destination);
// For a move that the destination's read-only, hidden or system attribute refused (Windows does
// that): resets them to normal and answers true, unless the destination is a directory or a
// link, has none of them, or has more than one name (a hard link, perhaps to a source).
bool MakeReplaceable(const char* destination);
// The size of the named file, or 0 when it cannot be looked at or is a directory.
uint64_t QueryFileSize(const char* path);
