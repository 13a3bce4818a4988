// The source's bytes in reads of at most kMostPerRead.
#include "walk/source_bytes.h"

size_t cSourceBytes::Read(char* buffer, size_t size) {
  DWORD got = 0;
  DWORD asked = size < kMostPerRead ? static_cast<DWORD>(size) : kMostPerRead;
  if (failed_ || source_.Read(buffer, asked, got)) return got;
  failed_ = true;
  return 0;
}
