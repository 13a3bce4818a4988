// Block writes of the destination: LFs become CR LF as bytes are collected, or with the UTF-16
// encoding, which is done on whole blocks.
#include "markup/document_writer.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace {

bool IsUtf16(DocumentEncoding encoding) {
  return encoding == DocumentEncoding::kUtf16Le || encoding == DocumentEncoding::kUtf16Be;
}

// Room for a translated block of capacity bytes: a UTF-16 mark, then at most 4 bytes for each
// (an LF becomes two units).
size_t StagingCapacity(size_t capacity) { return 4 * capacity + 2; }

}  // namespace

cDocumentWriter::cDocumentWriter(size_t bufferSize)
    : capacity_(bufferSize < 4 ? 4 : bufferSize),
      used_(0),
      drained_(0),
      encoding_(DocumentEncoding::kBytes),
      markPending_(false),
      crlfNow_(true),
      sink_(nullptr),
      error_(0) {}

bool cDocumentWriter::Allocate() {
  if (!buffer_) buffer_.reset(new (std::nothrow) char[capacity_]);
  if (!staging_) staging_.reset(new (std::nothrow) char[StagingCapacity(capacity_)]);
  return buffer_ && staging_;
}

void cDocumentWriter::Start(cByteSink* sink, DocumentEncoding encoding) {
  sink_ = buffer_ && staging_ ? sink : nullptr;
  used_ = 0;
  drained_ = 0;
  error_ = 0;
  encoding_ = IsUtf16(encoding) ? encoding : DocumentEncoding::kBytes;
  markPending_ = IsUtf16(encoding_);
  crlfNow_ = !IsUtf16(encoding_);
}

void cDocumentWriter::Stop() { Start(nullptr); }

void cDocumentWriter::PutLines(const char* data, size_t size, const char* lf) {
  const char* const end = data + size;
  for (;;) {
    PutPlainSpan(data, static_cast<size_t>(lf - data));
    if (lf == end) break;
    PutByte('\r');
    PutByte('\n');
    data = lf + 1;
    lf = FindByte(data, end, '\n');
  }
}

void cDocumentWriter::PutLongSpan(const char* data, size_t size) {
  while (size > 0) {
    if (used_ == capacity_) Drain();
    size_t room = capacity_ - used_;
    size_t part = size < room ? size : room;
    CopySpan(buffer_.get() + used_, data, part);
    used_ += part;
    data += part;
    size -= part;
  }
}

int cDocumentWriter::Flush(int trailingByte) {
  Drain(true);
  if (trailingByte != kNoTrailingByte && sink_ && error_ == 0) {
    char byte = static_cast<char>(trailingByte);
    errno = 0;
    if (!sink_->Write(&byte, 1)) error_ = errno ? errno : EIO;
  }
  return error_;
}

size_t cDocumentWriter::Translate(const char* data, size_t size, bool atEnd, size_t& consumed) {
  char* out = staging_.get();
  size_t stored = 0;
  bool bigEndian = encoding_ == DocumentEncoding::kUtf16Be;
  if (markPending_) {
    out[0] = bigEndian ? '\xFE' : '\xFF';
    out[1] = bigEndian ? '\xFF' : '\xFE';
    stored = 2;
    markPending_ = false;
  }
  return stored + EncodeUtf16(data, size, bigEndian, atEnd, out + stored, consumed);
}

void cDocumentWriter::Drain(bool atEnd) {
  size_t size = used_;
  drained_ += used_;
  used_ = 0;
  if (!sink_ || error_ != 0 || (size == 0 && !markPending_)) return;
  char* collected = buffer_.get();
  const char* block = collected;
  // A block of bytes is collected as it is written; a UTF-16 one is encoded here.
  if (IsUtf16(encoding_)) {
    size_t consumed = 0;
    size_t total = size;
    size = Translate(collected, total, atEnd, consumed);
    block = staging_.get();
    // The start of a sequence whose rest is not collected yet waits at the front of the buffer.
    used_ = total - consumed;
    drained_ -= used_;
    memmove(collected, collected + consumed, used_);
  }
  errno = 0;
  if (size > 0 && !sink_->Write(block, size)) error_ = errno ? errno : EIO;
}
