// The bytes of an open source for the engine, read through the source's own handle.
#pragma once

#include <cstddef>

#include "markup/byte_stream.h"
#include "platform/win32_api.h"
#include "walk/source_file.h"

// Reads source (not owned) for the engine. A read error ends the bytes and is kept for the
// caller, who names the source as the file at fault.
class cSourceBytes : public cByteSource {
 public:
  // Bytes asked of the file per read, whatever the engine asks for.
  static constexpr DWORD kMostPerRead = 64 * 1024;

  explicit cSourceBytes(cSourceFile& source) : source_(source) {}
  size_t Read(char* buffer, size_t size) override;
  // True once a read has failed.
  bool Failed() const { return failed_; }

 private:
  cSourceFile& source_;  // the open source
  bool failed_ = false;  // a read failed: the bytes ended there
};
