// The progress line: figures in one line, drawn with a carriage return so that the next draw,
// or any other line written to the terminal, starts over it.
#include "walk/progress_line.h"

#include <cinttypes>
#include <cstring>

namespace {

// How often the line may be drawn again: a few times a second is enough for the eye and costs
// nothing beside the files.
constexpr std::chrono::milliseconds kRedrawInterval(250);

// bytes in the largest unit that keeps a digit before the point: "512 B", "12.3 MB".
void FormatBytes(char* out, size_t size, uint64_t bytes) {
  static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
  if (bytes < 1024) {
    snprintf(out, size, "%" PRIu64 " B", bytes);
    return;
  }
  double value = static_cast<double>(bytes) / 1024;
  size_t unit = 0;
  // What would be written as 1024.0 is one of the next unit.
  while (value >= 1023.95 && unit + 1 < sizeof kUnits / sizeof kUnits[0]) {
    value /= 1024;
    ++unit;
  }
  snprintf(out, size, "%.1f %s", value, kUnits[unit]);
}

}  // namespace

cProgressLine::cProgressLine(FILE* stream) : stream_(stream) {}

void cProgressLine::FormatLine(char* out, size_t size, uint64_t done, uint64_t found,
                               uint64_t bytesIn, uint64_t bytesOut) {
  char in[32], written[32];
  FormatBytes(in, sizeof in, bytesIn);
  FormatBytes(written, sizeof written, bytesOut);
  snprintf(out, size, "%" PRIu64 " of %" PRIu64 " files, %s in, %s out", done, found, in,
           written);
}

void cProgressLine::FileFound() {
  ++found_;
  DrawWhenDue();
}

void cProgressLine::FileDone(uint64_t bytesIn, uint64_t bytesOut) {
  ++done_;
  bytesIn_ += bytesIn;
  bytesOut_ += bytesOut;
  DrawWhenDue();
}

void cProgressLine::DrawWhenDue() {
  auto now = std::chrono::steady_clock::now();
  if (drawn_ && now - last_ < kRedrawInterval) return;
  drawn_ = true;
  last_ = now;
  char line[128];
  FormatLine(line, sizeof line, done_, found_, bytesIn_, bytesOut_);
  size_t length = strlen(line);
  // Blanks over what is left of a longer line; the cursor goes back to the line's start, so
  // that a line written meanwhile by anyone else starts over it.
  int pad = shown_ > length ? static_cast<int>(shown_ - length) : 0;
  fprintf(stream_, "\r%s%*s\r", line, pad, "");
  fflush(stream_);
  shown_ = length;
}

void cProgressLine::Clear() {
  if (shown_ == 0) return;
  fprintf(stream_, "\r%*s\r", static_cast<int>(shown_), "");
  fflush(stream_);
  shown_ = 0;
}
