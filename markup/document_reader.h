// The engine's input: reads the source a block at a time into a buffer of its own and folds
// every CR LF pair into one LF as the block arrives, so that the engine takes its characters
// straight from memory. A lone CR stays for the engine to see (it is whitespace there). A
// document with a UTF-16 mark is decoded to UTF-8 on the way, without its mark.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

#include "markup/byte_stream.h"
#include "markup/document_encoding.h"

class cDocumentReader {
 public:
  static constexpr size_t kDefaultBufferSize = 262144;  // bytes read from the source at once
  static constexpr int kNoTrailingByte = -1;           // TrailingByte when there is none

  // bufferSize is cut to at least 4: a unit pair or a held CR goes before the next block.
  explicit cDocumentReader(size_t bufferSize = kDefaultBufferSize);
  cDocumentReader(const cDocumentReader&) = delete;
  cDocumentReader& operator=(const cDocumentReader&) = delete;

  // Allocates the buffers unless they are there already; false when there is no memory.
  bool Allocate();
  // Begins a document read from source (not owned; it must outlive the document) and reads its
  // first bytes to learn its encoding.
  void Start(cByteSource* source);
  // Ends the document: Get answers EOF until the next Start.
  void Stop();
  // What the document's mark announced (kBytes without a document). kUtf32 is read as bytes.
  DocumentEncoding Encoding() const { return encoding_; }
  // The odd last byte of a UTF-16 document, once the end has been read; else kNoTrailingByte.
  int TrailingByte() const { return trailingByte_; }

  // The next character of the document, a CR LF pair read as one LF; EOF at the end.
  int Get() { return next_ < end_ ? static_cast<unsigned char>(*next_++) : Refill(); }

  // The characters of the current block that Get has not handed out, to be taken as a span:
  // [Next(), End()), possibly empty. Skip(to) takes those before to.
  const char* Next() const { return next_; }
  const char* End() const { return end_; }
  void Skip(const char* to) { next_ = to; }
  // Hands out again the character that Get returned last (it is still in the block: a refill
  // hands out the first character of the new block).
  void StepBack() { --next_; }
  // False when the current block holds no CR, which spares the runs taken from it a search.
  bool BlockMayHoldCr() const { return loneCr_; }

 private:
  // Reads and decodes the next block and returns its first character; EOF at the end.
  int Refill();
  // Up to size bytes of the source into out, the bytes read by Start first; 0 at the end.
  size_t Fetch(char* out, size_t size);
  // Decodes the next UTF-16 block into text; returns the bytes stored (0 also at the end).
  size_t DecodeBlock(char* text);

  size_t capacity_;                 // bytes read from the source at once
  std::unique_ptr<char[]> buffer_;  // the current block as the engine sees it; reused
  std::unique_ptr<char[]> raw_;     // a UTF-16 block as read (capacity_ bytes); reused
  const char* next_;                // the next character to hand out
  const char* end_;                 // the end of the current block
  cByteSource* source_;             // the document's bytes; null between documents and at the end
  bool heldCr_;                     // the last block ended in a CR whose partner is not read yet
  DocumentEncoding encoding_;       // what the document's mark announced
  char start_[4];                   // the first bytes, read by Start to learn the encoding
  size_t startSize_;                // bytes in start_
  size_t startOffset_;              // bytes of start_ already handed on
  size_t rawKept_;                  // bytes at the start of raw_ left undecoded by the last block
  int trailingByte_;                // the odd last byte of a UTF-16 document, once read
  bool loneCr_;                     // a CR stayed in the current block after the fold
};
