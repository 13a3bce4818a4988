// The engine's output: collects the cleaned document in a buffer of its own and writes it a
// block at a time, every LF turned into CR LF (as it is collected, or for UTF-16 as the block is
// encoded), so that the engine's characters go straight to memory. The first failed write is remembered and ends the writing. A document
// read from UTF-16 is encoded back from the engine's UTF-8, after the mark of its byte order.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

#include "markup/byte_stream.h"
#include "markup/document_encoding.h"
#include "markup/text_scan.h"

class cDocumentWriter {
 public:
  static constexpr size_t kDefaultBufferSize = 262144;  // bytes collected before a write

  static constexpr int kNoTrailingByte = -1;  // Flush's trailingByte when there is none

  // bufferSize is cut to at least 4: the start of a UTF-8 sequence waits there for its rest.
  explicit cDocumentWriter(size_t bufferSize = kDefaultBufferSize);
  cDocumentWriter(const cDocumentWriter&) = delete;
  cDocumentWriter& operator=(const cDocumentWriter&) = delete;

  // Allocates the buffers unless they are there already; false when there is no memory.
  bool Allocate();
  // Begins a document written to sink (not owned; it must outlive the document) in encoding
  // (kUtf16Le or kUtf16Be: UTF-16 with its mark; anything else: the bytes as collected).
  // Nothing is written before the buffers are allocated.
  void Start(cByteSink* sink, DocumentEncoding encoding = DocumentEncoding::kBytes);
  // Ends the document without writing what is still collected (Flush first to keep it).
  void Stop();
  // True from a Start with a sink (and the buffers allocated) to the Stop.
  bool Started() const { return sink_ != nullptr; }

  // Collects c (an LF is written as CR LF). Only between Start and Stop.
  void Put(char c) {
    if (c == '\n' && crlfNow_) PutByte('\r');
    PutByte(c);
  }
  // Collects size bytes of data (an LF is written as CR LF).
  void PutSpan(const char* data, size_t size) {
    if (crlfNow_) {
      const char* lf = FindByte(data, data + size, '\n');
      if (lf != data + size) return PutLines(data, size, lf);
    }
    PutPlainSpan(data, size);
  }
  // PutSpan for data that holds no LF. readable, when at least 16, is how many bytes may be read
  // at data: a short span is then copied as one piece of 16 bytes, the bytes after it
  // overwritten by what comes next.
  void PutPlainSpan(const char* data, size_t size, size_t readable = 0) {
    if (size <= kPiece && readable >= kPiece && capacity_ - used_ >= kPiece) {
      memcpy(buffer_.get() + used_, data, kPiece);
      used_ += size;
      return;
    }
    if (size > capacity_ - used_) return PutLongSpan(data, size);
    char* to = buffer_.get() + used_;
    used_ += size;
    CopySpan(to, data, size);
  }
  // Where at least size bytes may be put after what is collected, to be kept with Commit; null
  // without that much room or before Start.
  char* Room(size_t size) { return Started() && capacity_ - used_ >= size ? buffer_.get() + used_ : nullptr; }
  // How many bytes have been collected since Start (a line end counted as collected, CR LF).
  size_t Written() const { return drained_ + used_; }
  // Collects the first size bytes put at Room, which hold no LF, as PutPlainSpan would.
  void Commit(size_t size) { used_ += size; }
  // Writes everything collected as the end of the document (the mark too, however little there
  // is), then trailingByte as it is; then 0 when every write of the document succeeded, else the
  // errno of the first that failed (EIO where the system gave none).
  int Flush(int trailingByte = kNoTrailingByte);

 private:
  static constexpr size_t kPiece = 16;  // the fixed copy of PutPlainSpan's short spans

  // Collects c as it is.
  void PutByte(char c) {
    if (used_ == capacity_) Drain();
    buffer_[used_++] = c;
  }
  // PutSpan for data with an LF in it, the first at lf.
  void PutLines(const char* data, size_t size, const char* lf);

  // PutPlainSpan for a span that does not fit the room left.
  void PutLongSpan(const char* data, size_t size);
  // Writes the collected bytes, translated, unless a write failed before, and empties the
  // buffer; the start of a UTF-8 sequence cut by the end stays there unless atEnd.
  void Drain(bool atEnd = false);
  // Encodes data into staging_ as UTF-16, an LF as CR LF; returns the bytes stored and sets
  // consumed.
  size_t Translate(const char* data, size_t size, bool atEnd, size_t& consumed);

  size_t capacity_;                  // size of buffer_
  std::unique_ptr<char[]> buffer_;   // the collected bytes, line ends still LF; reused
  std::unique_ptr<char[]> staging_;  // a block as written: CR LF line ends, encoded; reused
  size_t used_;                      // bytes collected in buffer_
  size_t drained_;                   // bytes collected and taken out of buffer_ since Start
  DocumentEncoding encoding_;        // kUtf16Le or kUtf16Be, or kBytes for everything else
  bool markPending_;                 // the UTF-16 mark is still to be written
  bool crlfNow_;                     // LFs become CR LF as they are collected (all but UTF-16)
  cByteSink* sink_;                  // where the document goes; null between documents
  int error_;                        // errno of the document's first failed write, 0 before
};
