// A source being read whole for its clean or copy: open once, its status from the open, and the
// end of its bytes known from its size, so that reading a small file takes one read.
#pragma once

#include <memory>
#include <string>

#include "platform/win32_api.h"

class cSourceFile {
 public:
  // Bytes asked for per read while the first block is read ahead.
  static constexpr DWORD kFirstBlockSize = 64 * 1024;

  cSourceFile() = default;
  // Closes the file when still open.
  ~cSourceFile();
  cSourceFile(const cSourceFile&) = delete;
  cSourceFile& operator=(const cSourceFile&) = delete;

  // Opens the ordinary file at path for reading (others may read and write it meanwhile) and
  // keeps its status from that moment; false, last error set, when it cannot be opened or is no
  // ordinary file.
  bool Open(const char* path);
  // Reads the first block ahead, for a look at the file's first bytes before it is read; false,
  // last error set, on a read error.
  bool ReadFirstBlock();
  // The first bytes read ahead (none before ReadFirstBlock), and how many there are.
  const char* FirstBytes() const { return first_.get(); }
  DWORD FirstSize() const { return firstSize_; }
  // Reads the next bytes into buffer, the block read ahead first; got is 0 at the end. A read
  // that comes short when the bytes read are as many as the file held when it was opened is the
  // end: no read is made to find it (a file that changed meanwhile shows in its status after).
  // False, last error set, on a read error.
  bool Read(char* buffer, DWORD size, DWORD& got);
  // As Read, but the bytes (up to size of them) go straight to the file to, open for writing:
  // moved says how many, 0 at the end. False, last error set, on failure (ERROR_DISK_FULL for a
  // write that came short).
  bool MoveTo(HANDLE to, DWORD size, DWORD& moved);
  // Closes the file; harmless when closed.
  void Close();

  // The path opened.
  const char* Path() const { return path_.c_str(); }
  // The open file, or INVALID_HANDLE_VALUE.
  HANDLE Handle() const { return handle_; }
  // The status when opened.
  const BY_HANDLE_FILE_INFORMATION& Opened() const { return opened_; }

 private:
  // Reads from the file itself, noting the end.
  bool ReadFile(char* buffer, DWORD size, DWORD& got);
  // Counts got bytes taken from the file of the size asked for, and notes the end they show.
  void NoteTaken(DWORD got, DWORD size);

  std::string path_;                            // the path opened
  HANDLE handle_ = INVALID_HANDLE_VALUE;        // the open file, or invalid
  BY_HANDLE_FILE_INFORMATION opened_ = {};      // its status when it was opened
  unsigned long long size_ = 0;                 // its size when it was opened
  unsigned long long read_ = 0;                 // the bytes read from the file so far
  bool atEnd_ = false;                          // the end has been read or inferred
  std::unique_ptr<char[]> first_;               // the block read ahead, or null
  DWORD firstSize_ = 0;                         // its bytes
  DWORD firstTaken_ = 0;                        // of those, the ones handed out by Read
};
