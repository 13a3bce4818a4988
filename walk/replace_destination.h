// Writing a destination whole: the cleaned or copied file is written into a temporary beside the
// destination, given its last-write time, and moved over the destination only when complete.
// A failed or interrupted clean or copy leaves the previous destination as it was (or none),
// and a link standing at the destination is replaced, never written through.
#pragma once

#include <cstdint>
#include <memory>

#include "markup/document_kind.h"
#include "platform/win32_api.h"
#include "walk/source_file.h"

class cMarkupFilter;

// The sizes of a file written whole, low 32 bits, as the run's accounting takes them.
struct WrittenSizes {
  uint64_t source = 0;  // the source's size when it was opened
  uint64_t result = 0;  // the size of the destination written
};

// One destination to be written whole from its source.
struct DestinationWrite {
  const char* source = nullptr;         // the source path
  const char* destination = nullptr;    // the destination path
  std::unique_ptr<cSourceFile> opened;  // the source already open (and perhaps read ahead), or
                                        // null to open it here
  const WIN32_FIND_DATA* listed = nullptr;  // the source's entry in its directory's listing, or
                                            // null when none is known
  // Set for a file worked on while others are under way (by a worker of the pool). Such a write
  // never resets the attributes of a destination whose replacement was refused: the refusal may
  // come from another file's open source behind a link (Wine shows a link as its target), and
  // the reset would reach that source. The file fails instead, and the pool does it again alone.
  bool besideOthers = false;
};

// Cleans write's source, a document of kind, into its destination with engine. False when not
// done: an error line naming the file at fault has gone to standard error, and the destination
// is as it was.
bool CleanIntoDestination(cMarkupFilter& engine, DocumentKind kind, DestinationWrite write,
                          WrittenSizes& sizes);

// Copies write's source to its destination byte for byte. False when not done: error holds the
// Win32 error code, and the destination is as it was.
bool CopyIntoDestination(DestinationWrite write, WrittenSizes& sizes, DWORD& error);
