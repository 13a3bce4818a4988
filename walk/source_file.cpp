// Reading a source whole with as few system calls as its size allows.
#include "walk/source_file.h"

#include <cstring>
#include <new>

#include "platform/ordinary_file.h"

cSourceFile::~cSourceFile() { Close(); }

bool cSourceFile::Open(const char* path) {
  Close();
  confirmed_ = true;
  listedStatus_ = false;
  return TakeHandle(path, OpenOrdinaryFile(path, opened_));
}

bool cSourceFile::Open(const char* path, const WIN32_FIND_DATA& listed) {
  Close();
  bool opened = TakeHandle(path, OpenListedFile(path, listed, opened_, confirmed_));
  listedStatus_ = opened && !confirmed_;
  return opened;
}

bool cSourceFile::TakeHandle(const char* path, HANDLE handle) {
  path_ = path;
  handle_ = handle;
  refused_ = false;
  if (handle_ == INVALID_HANDLE_VALUE) return false;
  size_ = (static_cast<unsigned long long>(opened_.nFileSizeHigh) << 32) | opened_.nFileSizeLow;
  read_ = 0;
  atEnd_ = false;
  firstSize_ = firstTaken_ = 0;
  return true;
}

bool cSourceFile::StatusNow(BY_HANDLE_FILE_INFORMATION& now) {
  if (confirmed_) return GetFileInformationByHandle(handle_, &now) != FALSE;
  if (ReadOrdinaryStatus(handle_, now)) {
    confirmed_ = true;
    return true;
  }
  refused_ = GetLastError() == ERROR_ACCESS_DENIED;
  return false;
}

bool cSourceFile::ReadFirstBlock() {
  if (!first_) first_.reset(new (std::nothrow) char[kFirstBlockSize]);
  if (!first_) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  firstTaken_ = 0;
  return ReadFile(first_.get(), kFirstBlockSize, firstSize_);
}

bool cSourceFile::Read(char* buffer, DWORD size, DWORD& got) {
  if (firstTaken_ < firstSize_) {
    got = firstSize_ - firstTaken_ < size ? firstSize_ - firstTaken_ : size;
    memcpy(buffer, first_.get() + firstTaken_, got);
    firstTaken_ += got;
    return true;
  }
  return ReadFile(buffer, size, got);
}

bool cSourceFile::ReadFile(char* buffer, DWORD size, DWORD& got) {
  got = 0;
  if (atEnd_ || size == 0) return true;
  if (!::ReadFile(handle_, buffer, size, &got, nullptr)) return FailRead();
  return NoteTaken(got, size);
}

bool cSourceFile::MoveTo(HANDLE to, DWORD size, DWORD& moved) {
  moved = 0;
  if (firstTaken_ < firstSize_) {
    DWORD count = firstSize_ - firstTaken_ < size ? firstSize_ - firstTaken_ : size, put = 0;
    if (!WriteFile(to, first_.get() + firstTaken_, count, &put, nullptr)) return false;
    // NOTE: Wine reports success for a write that a full disk cut short; only the count tells.
    if (put != count) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    firstTaken_ += count;
    moved = count;
    return true;
  }
  if (atEnd_ || size == 0) return true;
  if (!MoveFileBytes(handle_, to, size, moved)) return FailRead();
  return NoteTaken(moved, size);
}

bool cSourceFile::NoteTaken(DWORD got, DWORD size) {
  read_ += got;
  // A short read of a file read up to its size is its end; a size that was wrong (a file that
  // grew, or one whose size says nothing) costs the one read more that finds the end.
  atEnd_ = got == 0 || (got < size && read_ == size_);
  // More than was listed: a file that grew, or a pipe or device put in its place, which is
  // never read on. The bytes read so far go nowhere but into the temporary.
  BY_HANDLE_FILE_INFORMATION now;
  return confirmed_ || read_ <= size_ || StatusNow(now);
}

bool cSourceFile::FailRead() {
  // A pipe or device put where a listed file was fails as what it is, refused.
  DWORD error = GetLastError();
  BY_HANDLE_FILE_INFORMATION now;
  if (!confirmed_ && !StatusNow(now) && refused_) return false;
  SetLastError(error);
  return false;
}

void cSourceFile::Close() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}
