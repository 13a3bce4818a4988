// Output that a worker thread holds back: everything one file of a parallel walk writes to the
// console, the run log, standard error or the diagnostics log is kept, in the order written,
// until the files before it are done, and then written to its streams as a serial run would.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class cGatheredOutput;

class cHeldOutput {
 public:
  cHeldOutput() = default;
  // Forgets what is kept.
  ~cHeldOutput() { Discard(); }
  cHeldOutput(const cHeldOutput&) = delete;
  cHeldOutput& operator=(const cHeldOutput&) = delete;

  // Keeps length bytes of text for stream; flush asks for a flush of the stream after them.
  void Append(FILE* stream, const char* text, size_t length, bool flush);
  // Writes everything kept to its streams in the order kept, then forgets it; what is for
  // gathered's stream goes to gathered (null: none) instead.
  void Release(cGatheredOutput* gathered = nullptr);
  // Forgets everything kept without writing it.
  void Discard();
  // True when nothing is kept.
  bool Empty() const { return pieces_.empty(); }

 private:
  // One write call: its stream and its share of text_.
  struct Piece {
    FILE* stream;   // where the bytes go; not owned
    size_t length;  // how many bytes of text_ are this piece's, after those of the pieces before
    bool flush;     // the stream is flushed after the bytes
  };
  std::vector<Piece> pieces_;  // the write calls in the order made
  std::string text_;           // the bytes of every piece, one after the other
  size_t counted_ = 0;         // what this one adds to HeldOutputBytes
};

// What several held outputs release for one stream, one after another (the console lines of the
// files finished together), written in one piece: a pipe or file gets every line once the file
// it belongs to is finished, with one write for them all. Whatever comes for standard error
// first writes what was gathered, so that the two keep their order where they meet.
class cGatheredOutput {
 public:
  explicit cGatheredOutput(FILE* stream) : stream_(stream) {}
  // Writes what is still gathered.
  ~cGatheredOutput() { Flush(); }
  cGatheredOutput(const cGatheredOutput&) = delete;
  cGatheredOutput& operator=(const cGatheredOutput&) = delete;

  // The stream gathered for; null gathers nothing.
  FILE* Stream() const { return stream_; }
  // Keeps length bytes of text for the stream, writing out first when much is kept already.
  void Add(const char* text, size_t length);
  // Writes what is gathered to the stream and flushes it.
  void Flush();

 private:
  FILE* stream_;      // where the text goes; not owned
  std::string text_;  // what is gathered, not yet written
};

// The bytes that every cHeldOutput of the process keeps, pieces included: what the files of a
// parallel walk hold, which the walk keeps bounded.
size_t HeldOutputBytes();

// Makes this thread's writes through the functions below go to held (null: straight to their
// streams, which is what every thread starts with).
void HoldThreadOutput(cHeldOutput* held);

// Writes text to stream as a person reads it (WriteStreamText), or keeps it when this thread
// holds its output.
void WriteText(FILE* stream, const char* text);
// The same for a formatted text.
void PrintText(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
// PrintText with a va_list.
void PrintTextV(FILE* stream, const char* format, va_list args);
// WriteText and a flush, or both kept: for logs that must be complete even if the process dies.
void WriteTextFlushed(FILE* stream, const char* text);
// The line perror prints for path and the error number (path, ": ", the error's text, a line
// break), on standard error or kept; errno is error afterwards.
void WriteErrorLine(const char* path, int error);

// Makes writeOut the hook that, before a fault is reported, writes what a serial run would have
// written before the faulting thread's lines (null: none). Set by the workers of a walk.
void SetOutputBeforeFault(void (*writeOut)());
// For the fault handler: runs that hook, then lets this thread write straight, so that the
// report comes after everything before it.
void WriteOutBeforeFault();
