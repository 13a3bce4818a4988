// The engine's input: reads the source a block at a time into a buffer of its own and folds
// every CR LF pair into one LF as the block arrives, so that the engine takes its characters
// straight from memory. A lone CR stays for the engine to see (it is whitespace there).
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

#include "markup/byte_stream.h"

class cDocumentReader {
 public:
  static constexpr size_t kDefaultBufferSize = 65536;  // bytes read from the source at once

  // bufferSize is cut to at least 2: a CR held back from one block goes before the next.
  explicit cDocumentReader(size_t bufferSize = kDefaultBufferSize);
  cDocumentReader(const cDocumentReader&) = delete;
  cDocumentReader& operator=(const cDocumentReader&) = delete;

  // Allocates the buffer unless it is there already; false when there is no memory.
  bool Allocate();
  // Begins a document read from source (not owned; it must outlive the document).
  void Start(cByteSource* source);
  // Ends the document: Get answers EOF until the next Start.
  void Stop();

  // The next character of the document, a CR LF pair read as one LF; EOF at the end.
  int Get() { return next_ < end_ ? static_cast<unsigned char>(*next_++) : Refill(); }

 private:
  // Reads the next block and returns its first character; EOF at the end of the source.
  int Refill();

  size_t capacity_;               // size of buffer_
  std::unique_ptr<char[]> buffer_;  // the current block, CR LF already folded; reused
  const char* next_;              // the next character to hand out
  const char* end_;               // the end of the current block
  cByteSource* source_;           // the document's bytes; null between documents
  bool heldCr_;                   // the last block ended in a CR whose partner is not read yet
};
