// The temporary-and-move of every destination. The destination gets the last-write time that
// the source had before it was read; a source that changed while it was read gets its
// destination one tick older than that, so that the next /U run takes it up again.
#include "walk/replace_destination.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "fs/cstring.h"
#include "fs/path_utils.h"
#include "markup/markup_filter.h"
#include "platform/text_file.h"
#include "support/held_output.h"
#include "support/win32_error_text.h"
#include "walk/file_identity.h"
#include "walk/file_operations.h"
#include "walk/temporary_files.h"

namespace {

// Bytes moved per read and write of a copy.
constexpr DWORD kCopyBufferSize = 64 * 1024;

// Set on the pool's worker threads: see SetWorkingBesideOthers.
thread_local bool tWorkingBesideOthers = false;

bool SameTime(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; }

// The file being written: the open source with its status from before it was read, and the
// temporary. Whatever is still open when it ends is closed, and a temporary not moved is
// deleted, also while an exception passes.
class cWholeWrite {
 public:
  cWholeWrite(const char* source, const char* destination)
      : source_(source), destination_(destination) {}
  ~cWholeWrite();
  cWholeWrite(const cWholeWrite&) = delete;
  cWholeWrite& operator=(const cWholeWrite&) = delete;

  // Opens the source (others may read and write it meanwhile) and reads its status; false,
  // last error set, when it cannot be opened or is no ordinary file.
  bool OpenSource();
  // Creates the temporary in the destination's directory, after clearing that directory of
  // stale temporaries; false, last error set, when it cannot be made.
  bool CreateTemporary();
  // Opens the source as a text stream (an ordinary file only) and reads its status on the
  // stream's handle; false, errno set, when it cannot be opened.
  bool OpenSourceStream();
  // Hands the temporary to a byte stream, which owns it from then on; false (errno set) when
  // the stream cannot be made.
  bool OpenTemporaryStream();
  // Gives the complete temporary the destination's last-write time (and, for a copy, the
  // source's read-only, hidden and system attributes, as CopyFileA does) and reads its size and
  // identity on the still-open handle; false, last error set, on failure.
  bool Stamp(bool copy);
  // Closes both files and moves the temporary over the destination once it is sure that the
  // temporary's entry still is the file written, and not the source. False, last error set.
  bool Replace(WrittenSizes& sizes);

  HANDLE SourceHandle() const { return sourceHandle_; }
  HANDLE TemporaryHandle() const { return temporaryHandle_; }
  FILE* SourceStream() const { return sourceStream_; }
  FILE* TemporaryStream() const { return temporaryStream_; }
  // Closes the temporary's stream; false (errno set) when the last of it could not be written.
  bool CloseTemporaryStream();

 private:
  void CloseSource();
  void CloseTemporary();

  const char* source_;                       // the source path
  const char* destination_;                  // the destination path
  HANDLE sourceHandle_ = INVALID_HANDLE_VALUE;     // the open source, or invalid
  FILE* sourceStream_ = nullptr;                   // the text stream that owns it, if any
  BY_HANDLE_FILE_INFORMATION before_ = {};         // the source's status before it was read
  cString temporary_;                              // the temporary's path, empty when none
  HANDLE temporaryHandle_ = INVALID_HANDLE_VALUE;  // the open temporary, or invalid
  FILE* temporaryStream_ = nullptr;                // the text stream that owns it, if any
  BY_HANDLE_FILE_INFORMATION written_ = {};        // the temporary's status once complete
};

cWholeWrite::~cWholeWrite() {
  CloseSource();
  CloseTemporary();
  if (!temporary_.IsEmpty()) DiscardTemporary(temporary_.Str());
}

void cWholeWrite::CloseSource() {
  if (sourceStream_)
    fclose(sourceStream_);
  else if (sourceHandle_ != INVALID_HANDLE_VALUE)
    CloseHandle(sourceHandle_);
  sourceStream_ = nullptr;
  sourceHandle_ = INVALID_HANDLE_VALUE;
}

void cWholeWrite::CloseTemporary() {
  if (temporaryStream_)
    fclose(temporaryStream_);
  else if (temporaryHandle_ != INVALID_HANDLE_VALUE)
    CloseHandle(temporaryHandle_);
  temporaryStream_ = nullptr;
  temporaryHandle_ = INVALID_HANDLE_VALUE;
}

bool cWholeWrite::OpenSource() {
  sourceHandle_ = CreateFileA(source_, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (sourceHandle_ == INVALID_HANDLE_VALUE) return false;
  // A pipe or device could block the run or never end: only ordinary files are read, and
  // Windows answers "access denied" for the others.
  if (GetFileType(sourceHandle_) != FILE_TYPE_DISK) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return GetFileInformationByHandle(sourceHandle_, &before_) != FALSE;
}

bool cWholeWrite::CreateTemporary() {
  cString directory(destination_);
  ParentDirectory(directory.Str());
  RemoveStaleTemporaries(directory.Str());
  temporaryHandle_ = ::CreateTemporary(directory.Str(), temporary_);
  if (temporaryHandle_ != INVALID_HANDLE_VALUE) return true;
  temporary_.Clear();
  return false;
}

bool cWholeWrite::OpenSourceStream() {
  sourceStream_ = OpenTextFile(source_, "rt");
  if (!sourceStream_) return false;
  sourceHandle_ = TextFileHandle(sourceStream_);
  if (GetFileInformationByHandle(sourceHandle_, &before_)) return true;
  // Wine opens a named pipe but has no file status for it: no ordinary file, so refused alike.
  errno = EACCES;
  return false;
}

bool cWholeWrite::OpenTemporaryStream() {
  // NOTE: bytes as they are; the engine makes the line ends CR LF itself.
  temporaryStream_ = OpenTextStream(temporaryHandle_, "wb");
  if (!temporaryStream_) temporaryHandle_ = INVALID_HANDLE_VALUE;
  return temporaryStream_ != nullptr;
}

bool cWholeWrite::Stamp(bool copy) {
  BY_HANDLE_FILE_INFORMATION after;
  if (!GetFileInformationByHandle(sourceHandle_, &after)) return false;
  FILETIME lastWrite = before_.ftLastWriteTime;
  bool changed = !SameTime(after.ftLastWriteTime, before_.ftLastWriteTime) ||
                 after.nFileSizeLow != before_.nFileSizeLow ||
                 after.nFileSizeHigh != before_.nFileSizeHigh;
  if (changed) {
    // One tick older than the earliest state read: older than the source, whatever it holds.
    if (lastWrite.dwLowDateTime-- == 0) --lastWrite.dwHighDateTime;
  }
  if (!SetFileTime(temporaryHandle_, nullptr, nullptr, &lastWrite)) return false;
  const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  if (copy && (before_.dwFileAttributes & kept) &&
      !SetFileAttributesA(temporary_.Str(), before_.dwFileAttributes & kept))
    return false;
  return GetFileInformationByHandle(temporaryHandle_, &written_) != FALSE;
}

bool cWholeWrite::CloseTemporaryStream() {
  FILE* stream = temporaryStream_;
  temporaryStream_ = nullptr;
  temporaryHandle_ = INVALID_HANDLE_VALUE;
  return fclose(stream) == 0;
}

bool cWholeWrite::Replace(WrittenSizes& sizes) {
  CloseSource();
  if (temporaryHandle_ != INVALID_HANDLE_VALUE && !CloseHandle(temporaryHandle_)) {
    temporaryHandle_ = INVALID_HANDLE_VALUE;
    return false;
  }
  temporaryHandle_ = INVALID_HANDLE_VALUE;
  // NOTE: the entry is looked at again right before the move: an entry swapped in meanwhile (a
  // link to a source, say) is neither moved over the destination nor deleted.
  BY_HANDLE_FILE_INFORMATION entry;
  if (!QueryFileStatus(temporary_.Str(), entry)) return false;
  if (!IsSameIdentity(entry, written_) || IsSameIdentity(entry, before_)) {
    ForgetTemporary(temporary_.Str());
    temporary_.Clear();
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  bool moved = MoveTemporary(temporary_.Str(), destination_);
  if (!moved && GetLastError() == ERROR_ACCESS_DENIED) {
    if (!tWorkingBesideOthers && MakeReplaceable(destination_))
      moved = MoveTemporary(temporary_.Str(), destination_);
    else
      SetLastError(ERROR_ACCESS_DENIED);
  }
  if (!moved) return false;  // the temporary goes with this object
  temporary_.Clear();
  sizes.source = before_.nFileSizeLow;
  sizes.result = written_.nFileSizeLow;
  return true;
}

// Writes "path: reason" for a Win32 error on standard error, as the runtime's error lines read.
void PrintWin32ErrorLine(const char* path, DWORD error) {
  char text[256];
  GetWin32ErrorText(error, text, sizeof text);
  PrintText(stderr, "%s: %s\n", path, text);
}

// Copies every byte from one handle to the other; false, last error set, on failure.
bool CopyBytes(HANDLE from, HANDLE to) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBufferSize]);
  if (!buffer) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  for (;;) {
    DWORD got = 0, put = 0;
    if (!ReadFile(from, buffer.get(), kCopyBufferSize, &got, nullptr)) return false;
    if (got == 0) return true;
    if (!WriteFile(to, buffer.get(), got, &put, nullptr)) return false;
    // NOTE: Wine reports success for a write that a full disk cut short; only the count tells.
    if (put != got) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
  }
}

}  // namespace

bool CleanIntoDestination(cMarkupFilter& engine, const char* source, const char* destination,
                          WrittenSizes& sizes) {
  cWholeWrite write(source, destination);
  if (!write.OpenSourceStream()) {
    WriteErrorLine(source, errno);
    return false;
  }
  if (!write.CreateTemporary()) {
    PrintWin32ErrorLine(destination, GetLastError());
    return false;
  }
  if (!write.OpenTemporaryStream()) {
    WriteErrorLine(destination, errno);
    return false;
  }
  if (!engine.CleanStreams(write.SourceStream(), source, write.TemporaryStream(),
                                  destination))
    return false;
  if (!write.Stamp(false)) {
    PrintWin32ErrorLine(destination, GetLastError());
    return false;
  }
  errno = 0;
  if (!write.CloseTemporaryStream()) {
    WriteErrorLine(destination, errno ? errno : EIO);
    return false;
  }
  if (!write.Replace(sizes)) {
    PrintWin32ErrorLine(destination, GetLastError());
    return false;
  }
  return true;
}

bool CopyIntoDestination(const char* source, const char* destination, WrittenSizes& sizes,
                         DWORD& error) {
  cWholeWrite write(source, destination);
  bool done = write.OpenSource() && write.CreateTemporary() &&
              CopyBytes(write.SourceHandle(), write.TemporaryHandle()) && write.Stamp(true) &&
              write.Replace(sizes);
  error = done ? ERROR_SUCCESS : GetLastError();
  return done;
}

void SetWorkingBesideOthers(bool beside) { tWorkingBesideOthers = beside; }
