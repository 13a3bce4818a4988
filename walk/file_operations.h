// The file operations of the per-file decision: looking at a destination and its source, and
// making an existing destination file replaceable. The looks open nothing.
#pragma once

#include "platform/win32_api.h"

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
// For a move that the destination's read-only, hidden or system attribute refused (Windows does
// that): resets them to normal and answers true, unless the destination is a directory or a
// link, has none of them, or has more than one name (a hard link, perhaps to a source).
bool MakeReplaceable(const char* destination);
