// Block reads of the source with the UTF-16 decoding and the CR LF fold done on whole blocks.
#include "markup/document_reader.h"

#include <cstring>
#include <new>

#include "markup/text_scan.h"

namespace {

// Folds every CR LF pair of data into one LF, in place; returns the new size. A CR at the very
// end stays (its partner may begin the next block). loneCr: whether a CR stayed.
size_t FoldLineEnds(char* data, size_t size, bool& loneCr) {
  char* const end = data + size;
  char* cr = const_cast<char*>(FindByte(data, end, '\r'));
  loneCr = false;
  if (cr == end) return size;
  char* out = cr;
  while (cr < end) {
    // cr points at a CR: it is dropped when an LF follows, kept otherwise.
    const char* run = (cr + 1 < end && cr[1] == '\n') ? cr + 1 : cr;
    if (run == cr) loneCr = true;
    char* after = const_cast<char*>(FindByte(cr + 1, end, '\r'));
    size_t length = static_cast<size_t>(after - run);
    CopySpan(out, run, length);  // out comes before run
    out += length;
    cr = after;
  }
  return static_cast<size_t>(out - data);
}

// Room for a decoded UTF-16 block of capacity bytes (3 bytes of UTF-8 for 2 of UTF-16) and a
// held CR; a block of bytes needs less.
size_t TextCapacity(size_t capacity) { return capacity / 2 * 3 + 4; }

}  // namespace

cDocumentReader::cDocumentReader(size_t bufferSize)
    : capacity_(bufferSize < 4 ? 4 : bufferSize),
      next_(nullptr),
      end_(nullptr),
      source_(nullptr),
      heldCr_(false),
      encoding_(DocumentEncoding::kBytes),
      startSize_(0),
      startOffset_(0),
      rawKept_(0),
      trailingByte_(kNoTrailingByte),
      loneCr_(false) {}

bool cDocumentReader::Allocate() {
  if (!buffer_) buffer_.reset(new (std::nothrow) char[TextCapacity(capacity_)]);
  if (!raw_) raw_.reset(new (std::nothrow) char[capacity_]);
  return buffer_ && raw_;
}

void cDocumentReader::Start(cByteSource* source) {
  source_ = buffer_ && raw_ ? source : nullptr;
  next_ = end_ = buffer_.get();
  heldCr_ = false;
  loneCr_ = false;
  startSize_ = startOffset_ = rawKept_ = 0;
  trailingByte_ = kNoTrailingByte;
  // Short reads are allowed, so the mark's bytes may come in pieces.
  for (size_t read = 1; source_ && startSize_ < sizeof start_ && read > 0; startSize_ += read)
    read = source_->Read(start_ + startSize_, sizeof start_ - startSize_);
  encoding_ = DetectDocumentEncoding(start_, startSize_);
  if (encoding_ == DocumentEncoding::kUtf16Le || encoding_ == DocumentEncoding::kUtf16Be)
    startOffset_ = MarkLength(encoding_);
}

void cDocumentReader::Stop() {
  Start(nullptr);
  encoding_ = DocumentEncoding::kBytes;
}

size_t cDocumentReader::Fetch(char* out, size_t size) {
  if (startOffset_ < startSize_) {
    size_t count = startSize_ - startOffset_ < size ? startSize_ - startOffset_ : size;
    memcpy(out, start_ + startOffset_, count);
    startOffset_ += count;
    return count;
  }
  return source_ ? source_->Read(out, size) : 0;
}

size_t cDocumentReader::DecodeBlock(char* text) {
  char* raw = raw_.get();
  size_t read = Fetch(raw + rawKept_, capacity_ - rawKept_);
  bool atEnd = read == 0;
  size_t size = rawKept_ + read, consumed = 0;
  size_t stored = DecodeUtf16(raw, size, encoding_ == DocumentEncoding::kUtf16Be, atEnd, text, consumed);
  rawKept_ = size - consumed;
  memmove(raw, raw + consumed, rawKept_);
  if (atEnd) {
    source_ = nullptr;
    // NOTE: an odd last byte is no unit; it is handed to the writer to follow the text as it is.
    if (rawKept_ == 1) trailingByte_ = static_cast<unsigned char>(raw[0]);
    rawKept_ = 0;
  }
  return stored;
}

int cDocumentReader::Refill() {
  while (source_) {
    char* text = buffer_.get();
    size_t size = 0;
    if (heldCr_) text[size++] = '\r';
    size_t added;
    if (encoding_ == DocumentEncoding::kUtf16Le || encoding_ == DocumentEncoding::kUtf16Be) {
      added = DecodeBlock(text + size);
    } else {
      added = Fetch(text + size, capacity_ - size);
      if (added == 0) source_ = nullptr;
    }
    if (added == 0 && !source_) {
      heldCr_ = false;  // the end: a held CR had no partner
      loneCr_ = size > 0;
    } else if (size + added > 0) {
      size = FoldLineEnds(text, size + added, loneCr_);
      heldCr_ = source_ && text[size - 1] == '\r';
      if (heldCr_) --size;
    }
    next_ = text;
    end_ = text + size;
    if (next_ < end_) return static_cast<unsigned char>(*next_++);
  }
  return EOF;
}
