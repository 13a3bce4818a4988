// The time and size on POSIX: the one status call that GetFileInformationByHandle makes.
#include "platform/write_time_and_size.h"

bool ReadWriteTimeAndSize(HANDLE file, WriteTimeAndSize& found) {
  BY_HANDLE_FILE_INFORMATION status;
  if (!GetFileInformationByHandle(file, &status)) return false;
  found.lastWrite = status.ftLastWriteTime;
  found.size = (static_cast<uint64_t>(status.nFileSizeHigh) << 32) | status.nFileSizeLow;
  return true;
}
