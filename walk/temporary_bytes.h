// The engine's output written into the open temporary of a destination through its handle.
// NOTE: no runtime stream: Wine's says only EINVAL for a full disk, the system says why.
#pragma once

#include <cstddef>

#include "markup/byte_stream.h"
#include "platform/win32_api.h"
#include "walk/source_bytes.h"

// Writes the engine's bytes to the temporary (not owned). Once the source has failed nothing
// more is written: the temporary goes anyway, and the source alone is named as the file at fault.
class cTemporaryBytes : public cByteSink {
 public:
  // Bytes given to the system per write, however many the engine hands over at once.
  static constexpr DWORD kMostPerWrite = 64 * 1024;

  cTemporaryBytes(HANDLE temporary, const cSourceBytes& source)
      : handle_(temporary), source_(source) {}
  // False with errno saying why (ENOSPC for a full disk, EACCES for a refusal, EIO else) when
  // not every byte reached the file.
  bool Write(const char* data, size_t size) override;

 private:
  HANDLE handle_;               // the open temporary
  const cSourceBytes& source_;  // the source being cleaned
};
