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
  // Opens it as Open does, for the entry that a listing gave listed for, without asking the
  // system for the status that the listing has told: the status is then the listed one, and what
  // opened is confirmed to be an ordinary file before more than the listed size is read (a read
  // fails with ERROR_ACCESS_DENIED where it is not) and by StatusNow.
  bool Open(const char* path, const WIN32_FIND_DATA& listed);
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
  // The status of the open file now; false, last error set, on failure, and ERROR_ACCESS_DENIED
  // where a listed entry turns out to be no ordinary file.
  bool StatusNow(BY_HANDLE_FILE_INFORMATION& now);
  // True when the status when opened is the listed one, without an identity (also once what
  // opened was confirmed later).
  bool HasListedStatus() const { return listedStatus_; }
  // True once the file was refused as no ordinary file.
  bool Refused() const { return refused_; }

  // The path opened.
  const char* Path() const { return path_.c_str(); }
  // The open file, or INVALID_HANDLE_VALUE.
  HANDLE Handle() const { return handle_; }
  // The status when opened; for an entry opened as listed, the listed one, without an identity.
  const BY_HANDLE_FILE_INFORMATION& Opened() const { return opened_; }

 private:
  // Reads from the file itself, noting the end.
  bool ReadFile(char* buffer, DWORD size, DWORD& got);
  // Counts got bytes taken from the file of the size asked for, and notes the end they show.
  // False, last error set, when they go beyond the listed size of what is no ordinary file.
  bool NoteTaken(DWORD got, DWORD size);
  // After a failed read or move: false, with ERROR_ACCESS_DENIED where what opened as listed is
  // no ordinary file, else the failure's own error.
  bool FailRead();
  // Keeps the handle opened for path and the size from its status; false when none opened.
  bool TakeHandle(const char* path, HANDLE handle);

  std::string path_;                            // the path opened
  HANDLE handle_ = INVALID_HANDLE_VALUE;        // the open file, or invalid
  BY_HANDLE_FILE_INFORMATION opened_ = {};      // its status when it was opened
  unsigned long long size_ = 0;                 // its size when it was opened
  unsigned long long read_ = 0;                 // the bytes read from the file so far
  bool atEnd_ = false;                          // the end has been read or inferred
  bool confirmed_ = true;                       // what opened is known to be an ordinary file
  bool listedStatus_ = false;                   // opened_ is the listed status
  bool refused_ = false;                        // what opened is no ordinary file
  std::unique_ptr<char[]> first_;               // the block read ahead, or null
  DWORD firstSize_ = 0;                         // its bytes
  DWORD firstTaken_ = 0;                        // of those, the ones handed out by Read
};
