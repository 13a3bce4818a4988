// Block reads of the source with the CR LF fold done on whole blocks.
#include "markup/document_reader.h"

#include <cstring>
#include <new>

namespace {

// Folds every CR LF pair of data into one LF, in place; returns the new size. A CR at the very
// end stays (its partner may begin the next block).
size_t FoldLineEnds(char* data, size_t size) {
  char* const end = data + size;
  char* cr = static_cast<char*>(memchr(data, '\r', size));
  if (!cr) return size;
  char* out = cr;
  while (cr < end) {
    // cr points at a CR: it is dropped when an LF follows, kept otherwise.
    const char* run = (cr + 1 < end && cr[1] == '\n') ? cr + 1 : cr;
    char* after = static_cast<char*>(memchr(cr + 1, '\r', static_cast<size_t>(end - cr - 1)));
    if (!after) after = end;
    size_t length = static_cast<size_t>(after - run);
    memmove(out, run, length);
    out += length;
    cr = after;
  }
  return static_cast<size_t>(out - data);
}

}  // namespace

cDocumentReader::cDocumentReader(size_t bufferSize)
    : capacity_(bufferSize < 2 ? 2 : bufferSize),
      next_(nullptr),
      end_(nullptr),
      source_(nullptr),
      heldCr_(false) {}

bool cDocumentReader::Allocate() {
  if (!buffer_) buffer_.reset(new (std::nothrow) char[capacity_]);
  return buffer_ != nullptr;
}

void cDocumentReader::Start(cByteSource* source) {
  source_ = buffer_ ? source : nullptr;
  next_ = end_ = buffer_.get();
  heldCr_ = false;
}

void cDocumentReader::Stop() { Start(nullptr); }

int cDocumentReader::Refill() {
  while (source_) {
    char* data = buffer_.get();
    size_t size = 0;
    if (heldCr_) data[size++] = '\r';
    size_t read = source_->Read(data + size, capacity_ - size);
    if (read == 0) {
      source_ = nullptr;  // the end: a held CR had no partner
      heldCr_ = false;
    } else {
      size = FoldLineEnds(data, size + read);
      heldCr_ = data[size - 1] == '\r';
      if (heldCr_) --size;
    }
    next_ = data;
    end_ = data + size;
    if (next_ < end_) return static_cast<unsigned char>(*next_++);
  }
  return EOF;
}
