// Block writes of the destination with the LF to CR LF translation done on whole blocks.
#include "markup/document_writer.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace {

// Copies data to out with every LF written as CR LF; returns the bytes stored (at most twice
// size).
size_t TranslateLineEnds(const char* data, size_t size, char* out) {
  const char* const end = data + size;
  char* stored = out;
  while (data < end) {
    const char* lf = static_cast<const char*>(memchr(data, '\n', static_cast<size_t>(end - data)));
    const char* runEnd = lf ? lf : end;
    memcpy(stored, data, static_cast<size_t>(runEnd - data));
    stored += runEnd - data;
    if (!lf) break;
    *stored++ = '\r';
    *stored++ = '\n';
    data = lf + 1;
  }
  return static_cast<size_t>(stored - out);
}

}  // namespace

cDocumentWriter::cDocumentWriter(size_t bufferSize)
    : capacity_(bufferSize < 1 ? 1 : bufferSize), used_(0), sink_(nullptr), error_(0) {}

bool cDocumentWriter::Allocate() {
  if (!buffer_) buffer_.reset(new (std::nothrow) char[capacity_]);
  if (!staging_) staging_.reset(new (std::nothrow) char[2 * capacity_]);
  return buffer_ && staging_;
}

void cDocumentWriter::Start(cByteSink* sink) {
  sink_ = buffer_ && staging_ ? sink : nullptr;
  used_ = 0;
  error_ = 0;
}

void cDocumentWriter::Stop() { Start(nullptr); }

void cDocumentWriter::PutSpan(const char* data, size_t size) {
  while (size > 0) {
    if (used_ == capacity_) Drain();
    size_t room = capacity_ - used_;
    size_t part = size < room ? size : room;
    memcpy(buffer_.get() + used_, data, part);
    used_ += part;
    data += part;
    size -= part;
  }
}

int cDocumentWriter::Flush() {
  Drain();
  return error_;
}

void cDocumentWriter::Drain() {
  size_t size = used_;
  used_ = 0;
  if (!sink_ || error_ != 0 || size == 0) return;
  const char* block = buffer_.get();
  if (memchr(block, '\n', size)) {
    size = TranslateLineEnds(block, size, staging_.get());
    block = staging_.get();
  }
  errno = 0;
  if (!sink_->Write(block, size)) error_ = errno ? errno : EIO;
}
