// Byte ends of the engine for tests: a source that hands out a string in pieces of any size and
// a sink that fails as a full disk does, so that documents can cross every edge and every write
// can fail.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "markup/byte_stream.h"
#include "platform/win32_api.h"
#include "support/system_error_text.h"

// Hands out a string's bytes in pieces of at most piece bytes, as short reads of a file or pipe
// would.
class cStringSource : public cByteSource {
 public:
  explicit cStringSource(std::string bytes, size_t piece = std::string::npos)
      : bytes_(std::move(bytes)), piece_(piece) {}
  size_t Read(char* buffer, size_t size) override {
    size_t part = std::min({size, bytes_.size() - at_, piece_});
    memcpy(buffer, bytes_.data() + at_, part);
    at_ += part;
    return part;
  }

 private:
  std::string bytes_;  // the document
  size_t piece_;       // the most handed out at once
  size_t at_ = 0;      // bytes handed out
};

// A disk that fills up: takes bytes until limit have been written, then fails with ENOSPC; the
// write that crosses the limit keeps the part that fits.
class cFillingSink : public cByteSink {
 public:
  explicit cFillingSink(size_t limit) : limit_(limit) {}
  bool Write(const char* data, size_t size) override {
    size_t part = std::min(size, limit_ - bytes.size());
    bytes.append(data, part);
    if (part == size) return true;
    errno = ENOSPC;
    return false;
  }
  std::string bytes;  // what reached the disk

 private:
  size_t limit_;  // bytes the disk takes
};

// What the tool names a full disk with, in the system's words: the C library's on Linux, the
// system's message on Windows.
inline std::string DiskFullWords() {
  char words[256];
  GetSystemErrorText(ERROR_DISK_FULL, words, sizeof words);
  return words;
}
