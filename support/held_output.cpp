// The held output of worker threads and the write functions that honour it.
#include "support/held_output.h"

#include <atomic>
#include <cstring>

#include "platform/console_text.h"
#include "support/system_error_text.h"

namespace {

// The output this thread holds back; null on the main thread and in a serial run.
thread_local cHeldOutput* tHeld = nullptr;
// What runs before a fault report; null while no workers run.
std::atomic<void (*)()> gWriteOutBeforeFault{nullptr};
// HeldOutputBytes.
std::atomic<size_t> gHeldBytes{0};

// Formats into a string; a failed format gives an empty one.
std::string Format(const char* format, va_list args) {
  char small[512];
  va_list again;
  // The first vsnprintf uses up args, so a second pass needs its own copy. The copy must be ended
  // on each way out, also when it was not used.
  va_copy(again, args);
  int length = vsnprintf(small, sizeof small, format, args);
  std::string text;
  if (length < 0) {
    va_end(again);
    return text;
  }
  // The length leaves out the terminator: 511 characters still fit in small, 512 were cut and are
  // formatted again.
  if (static_cast<size_t>(length) < sizeof small) {
    text.assign(small, static_cast<size_t>(length));
  } else {
    // One byte more than the text, for the terminator that vsnprintf writes; the second resize
    // drops it again.
    text.resize(static_cast<size_t>(length) + 1);
    vsnprintf(&text[0], text.size(), format, again);
    text.resize(static_cast<size_t>(length));
  }
  va_end(again);
  return text;
}

}  // namespace

// Texts are joined end to end and a piece records just its length, so both members must grow
// together and in the same order.
void cHeldOutput::Append(FILE* stream, const char* text, size_t length, bool flush) {
  pieces_.push_back({stream, length, flush});
  text_.append(text, length);
  // The piece's own size is counted too, so that many short or empty writes also show in
  // HeldOutputBytes.
  size_t added = length + sizeof(Piece);
  counted_ += added;
  gHeldBytes.fetch_add(added, std::memory_order_relaxed);
}

void cHeldOutput::Release(cGatheredOutput* gathered) {
  size_t offset = 0;
  FILE* gatheredStream = gathered ? gathered->Stream() : nullptr;
  for (const Piece& piece : pieces_) {
    if (gatheredStream && piece.stream == gatheredStream) {
      gathered->Add(text_.data() + offset, piece.length);
      if (piece.flush) gathered->Flush();
    } else {
      if (gatheredStream && piece.stream == stderr) gathered->Flush();
      if (piece.length > 0) WriteStreamText(piece.stream, text_.data() + offset, piece.length);
      if (piece.flush) fflush(piece.stream);
    }
    offset += piece.length;
  }
  Discard();
}

void cGatheredOutput::Add(const char* text, size_t length) {
  // Bounded: a pipe takes this much in one write.
  const size_t kMostGathered = 64 * 1024;
  if (text_.size() + length > kMostGathered) Flush();
  text_.append(text, length);
}

void cGatheredOutput::Flush() {
  if (!stream_ || text_.empty()) return;
  WriteStreamText(stream_, text_.data(), text_.size());
  fflush(stream_);
  text_.clear();
}

void cHeldOutput::Discard() {
  pieces_.clear();
  text_.clear();
  // Takes back exactly what Append added for this object; with counted_ then zero, a second
  // Discard subtracts nothing.
  gHeldBytes.fetch_sub(counted_, std::memory_order_relaxed);
  counted_ = 0;
}

size_t HeldOutputBytes() { return gHeldBytes.load(std::memory_order_relaxed); }

// Only the pointer is kept, so held must outlive its use by this thread; null makes the thread
// write directly again.
void HoldThreadOutput(cHeldOutput* held) { tHeld = held; }

void WriteText(FILE* stream, const char* text) {
  if (tHeld) {
    tHeld->Append(stream, text, strlen(text), false);
  } else {
    WriteStreamText(stream, text, strlen(text));
  }
}

void PrintText(FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintTextV(stream, format, args);
  va_end(args);
}

void PrintTextV(FILE* stream, const char* format, va_list args) {
  std::string text = Format(format, args);
  if (tHeld) {
    tHeld->Append(stream, text.data(), text.size(), false);
  } else {
    WriteStreamText(stream, text.data(), text.size());
  }
}

void WriteTextFlushed(FILE* stream, const char* text) {
  if (tHeld) {
    tHeld->Append(stream, text, strlen(text), true);
  } else {
    WriteStreamText(stream, text, strlen(text));
    fflush(stream);
  }
}

void WriteErrorLine(const char* path, int error) {
  char reason[256];
  GetFileErrorText(error, reason, sizeof reason);
  PrintText(stderr, "%s: %s\n", path, reason);
  // The caller may name the same reason elsewhere (the run's report).
  errno = error;
}

void SetOutputBeforeFault(void (*writeOut)()) { gWriteOutBeforeFault = writeOut; }

void WriteOutBeforeFault() {
  if (void (*writeOut)() = gWriteOutBeforeFault) writeOut();
  // Cleared after the callback, which can still reach the held output; from here on this thread
  // writes straight to the streams.
  tHeld = nullptr;
}
