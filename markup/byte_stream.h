// The byte ends of a document's two streams. The engine reads its source and writes its
// destination through these, so that tests can hand it bytes in any pieces and make any write
// fail; the file versions work on an open stream that their caller owns.
#pragma once

#include <cstddef>
#include <cstdio>

class cByteSource {
 public:
  virtual ~cByteSource() = default;
  // Reads up to size bytes into buffer; how many were read, 0 at the end or on an error.
  virtual size_t Read(char* buffer, size_t size) = 0;
};

class cByteSink {
 public:
  virtual ~cByteSink() = default;
  // Writes all size bytes of data; false on an error, with errno set where the system said why.
  virtual bool Write(const char* data, size_t size) = 0;
};

// Reads an open stream (not owned); a read error stays on the stream's error flag.
class cFileByteSource : public cByteSource {
 public:
  explicit cFileByteSource(FILE* file = nullptr) : file_(file) {}
  // NOTE: a stream at its end is not read again, which would cost one more system call.
  size_t Read(char* buffer, size_t size) override {
    return file_ && !feof(file_) ? fread(buffer, 1, size, file_) : 0;
  }

 private:
  FILE* file_;  // the source document's stream
};

// Writes an open stream (not owned); a write error also stays on the stream's error flag.
class cFileByteSink : public cByteSink {
 public:
  explicit cFileByteSink(FILE* file = nullptr) : file_(file) {}
  bool Write(const char* data, size_t size) override {
    return file_ && fwrite(data, 1, size, file_) == size;
  }

 private:
  FILE* file_;  // the destination document's stream
};
