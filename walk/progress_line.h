// The progress line of --progress: one line on a terminal, rewritten in place as the walk finds
// and finishes files, at most a few times a second, and cleared at the end of the run.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

class cProgressLine {
 public:
  // Draws on stream (a terminal; not owned).
  explicit cProgressLine(FILE* stream);
  // Clears the line, also when the run ends early.
  ~cProgressLine() { Clear(); }
  cProgressLine(const cProgressLine&) = delete;
  cProgressLine& operator=(const cProgressLine&) = delete;

  // One more file found by a walk.
  void FileFound();
  // One more file finished (cleaned, copied, skipped or failed), with the bytes read and written.
  void FileDone(uint64_t bytesIn, uint64_t bytesOut);
  // Erases the line when it is shown; the next draw writes it again.
  void Clear();

  // The text of the line for these figures, cut to size.
  static void FormatLine(char* out, size_t size, uint64_t done, uint64_t found, uint64_t bytesIn,
                         uint64_t bytesOut);

 private:
  // Draws the line when it has never been drawn or when the last draw is old enough.
  void DrawWhenDue();

  FILE* stream_;                                  // the terminal drawn on
  uint64_t found_ = 0;                            // files found so far, every walk of the run
  uint64_t done_ = 0;                             // files finished so far
  uint64_t bytesIn_ = 0;                          // bytes of the processed files' sources
  uint64_t bytesOut_ = 0;                         // bytes of their results
  size_t shown_ = 0;                              // length of the line on the terminal, 0: none
  bool drawn_ = false;                            // a line has been drawn since the start
  std::chrono::steady_clock::time_point last_;    // when the line was last drawn
};
