// What shows that an open file was written since its status was read: its last-write time and
// size, read on the handle without the file's identity. NOTE: on Windows under Wine the identity
// (the volume's serial number) costs every GetFileInformationByHandle a round trip to the mount
// manager's process; the time and size cost none.
#pragma once

#include <cstdint>

#include "platform/win32_api.h"

struct WriteTimeAndSize {
  FILETIME lastWrite;  // as GetFileInformationByHandle gives ftLastWriteTime
  uint64_t size;       // bytes, as nFileSizeHigh and nFileSizeLow give them
};

// The last-write time and size of the open file (opened for reading or writing). False, last
// error set, on failure.
bool ReadWriteTimeAndSize(HANDLE file, WriteTimeAndSize& found);
