// The time and size on Windows: two queries of the handle, neither of which asks for the volume.
#include "platform/write_time_and_size.h"

bool ReadWriteTimeAndSize(HANDLE file, WriteTimeAndSize& found) {
  LARGE_INTEGER size;
  if (!GetFileTime(file, nullptr, nullptr, &found.lastWrite) || !GetFileSizeEx(file, &size)) return false;
  found.size = static_cast<uint64_t>(size.QuadPart);
  return true;
}
