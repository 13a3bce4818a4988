// The engine's output: collects the cleaned document in a buffer of its own and writes it a
// block at a time, every LF turned into CR LF on the way, so that the engine's characters go
// straight to memory. The first failed write is remembered and ends the writing.
#pragma once

#include <cstddef>
#include <memory>

#include "markup/byte_stream.h"

class cDocumentWriter {
 public:
  static constexpr size_t kDefaultBufferSize = 65536;  // bytes collected before a write

  // bufferSize is cut to at least 1.
  explicit cDocumentWriter(size_t bufferSize = kDefaultBufferSize);
  cDocumentWriter(const cDocumentWriter&) = delete;
  cDocumentWriter& operator=(const cDocumentWriter&) = delete;

  // Allocates the buffers unless they are there already; false when there is no memory.
  bool Allocate();
  // Begins a document written to sink (not owned; it must outlive the document). Nothing is
  // written before the buffers are allocated.
  void Start(cByteSink* sink);
  // Ends the document without writing what is still collected (Flush first to keep it).
  void Stop();

  // Collects c (an LF is written as CR LF). Only between Start and Stop.
  void Put(char c) {
    if (used_ == capacity_) Drain();
    buffer_[used_++] = c;
  }
  // Collects size bytes of data.
  void PutSpan(const char* data, size_t size);
  // Writes everything collected; then 0 when every write of the document succeeded, else the
  // errno of the first that failed (EIO where the system gave none).
  int Flush();

 private:
  // Writes the collected bytes, translated, unless a write failed before; empties the buffer.
  void Drain();

  size_t capacity_;                  // size of buffer_
  std::unique_ptr<char[]> buffer_;   // the collected bytes, line ends still LF; reused
  std::unique_ptr<char[]> staging_;  // a block with CR LF line ends, twice capacity_; reused
  size_t used_;                      // bytes collected in buffer_
  cByteSink* sink_;                  // where the document goes; null between documents
  int error_;                        // errno of the document's first failed write, 0 before
};
