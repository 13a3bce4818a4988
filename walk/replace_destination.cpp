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
#include "platform/same_file.h"
#include "platform/text_file.h"
#include "platform/write_time_and_size.h"
#include "support/held_output.h"
#include "support/system_error_text.h"
#include "walk/file_identity.h"
#include "walk/file_operations.h"
#include "walk/source_bytes.h"
#include "walk/source_file.h"
#include "walk/temporary_bytes.h"
#include "walk/temporary_files.h"

namespace {

// Bytes moved per read and write of a copy.
constexpr DWORD kCopyBufferSize = 64 * 1024;

bool SameTime(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; }

// The file being written: the open source with its status from before it was read, and the
// temporary. Whatever is still open when it ends is closed, and a temporary not moved is
// deleted, also while an exception passes.
class cWholeWrite {
 public:
  explicit cWholeWrite(DestinationWrite write)
      : sourcePath_(write.source),
        destination_(write.destination),
        besideOthers_(write.besideOthers),
        listed_(write.listed),
        source_(std::move(write.opened)) {}
  ~cWholeWrite();
  cWholeWrite(const cWholeWrite&) = delete;
  cWholeWrite& operator=(const cWholeWrite&) = delete;

  // Opens the source (others may read and write it meanwhile) and reads its status, unless it
  // came open; false, last error set, when it cannot be opened or is no ordinary file.
  bool OpenSource();
  // Creates the temporary in the destination's directory, after clearing that directory of
  // stale temporaries; false, last error set, when it cannot be made.
  bool CreateTemporary();
  // Gives the complete temporary the destination's last-write time (and, for a copy, the
  // source's read-only, hidden and system attributes, as CopyFileA does) and reads its size and
  // identity on the still-open handle; false, last error set, on failure.
  bool Stamp(bool copy);
  // Closes both files and moves the temporary over the destination once it is sure that the
  // temporary's entry still is the file written, and not the source. False, last error set.
  bool Replace(WrittenSizes& sizes);

  cSourceFile& Source() { return *source_; }
  HANDLE TemporaryHandle() const { return temporaryHandle_; }

 private:
  void CloseSource();
  void CloseTemporary();

  const char* sourcePath_;                         // the source path
  const char* destination_;                        // the destination path
  bool besideOthers_;                              // DestinationWrite::besideOthers
  const WIN32_FIND_DATA* listed_;                  // DestinationWrite::listed
  std::unique_ptr<cSourceFile> source_;            // the source, open once OpenSource succeeded
  BY_HANDLE_FILE_INFORMATION before_ = {};         // the source's status before it was read
  BY_HANDLE_FILE_INFORMATION sourceIdentity_ = {}; // the status that gives its identity
  cString temporary_;                              // the temporary's path, empty when none
  HANDLE temporaryHandle_ = INVALID_HANDLE_VALUE;  // the open temporary, or invalid
  BY_HANDLE_FILE_INFORMATION written_ = {};        // the temporary's status once complete
};

cWholeWrite::~cWholeWrite() {
  CloseSource();
  CloseTemporary();
  if (!temporary_.IsEmpty()) DiscardTemporary(temporary_.Str());
}

void cWholeWrite::CloseSource() {
  if (source_) source_->Close();
}

void cWholeWrite::CloseTemporary() {
  if (temporaryHandle_ != INVALID_HANDLE_VALUE) CloseHandle(temporaryHandle_);
  temporaryHandle_ = INVALID_HANDLE_VALUE;
}

bool cWholeWrite::OpenSource() {
  if (!source_) {
    source_.reset(new (std::nothrow) cSourceFile);
    if (!source_) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return false;
    }
    // A pipe or device could block the run or never end: only ordinary files are read.
    if (listed_ ? !source_->Open(sourcePath_, *listed_) : !source_->Open(sourcePath_))
      return false;
  }
  before_ = source_->Opened();
  return true;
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

bool cWholeWrite::Stamp(bool copy) {
  // Whether the source was written while it was read takes its time and size alone, where its
  // open gave its identity; a source opened as listed has its status read whole, which also
  // confirms that an ordinary file opened and gives the identity.
  WriteTimeAndSize after;
  sourceIdentity_ = before_;
  if (!source_->HasListedStatus()) {
    if (!ReadWriteTimeAndSize(source_->Handle(), after)) return false;
  } else {
    if (!source_->StatusNow(sourceIdentity_)) return false;
    after.lastWrite = sourceIdentity_.ftLastWriteTime;
    after.size = (static_cast<uint64_t>(sourceIdentity_.nFileSizeHigh) << 32) |
                 sourceIdentity_.nFileSizeLow;
  }
  FILETIME lastWrite = before_.ftLastWriteTime;
  bool changed = !SameTime(after.lastWrite, before_.ftLastWriteTime) ||
                 after.size != ((static_cast<uint64_t>(before_.nFileSizeHigh) << 32) | before_.nFileSizeLow);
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
  // A temporary on another file system may share the source's number (under Wine): only a
  // confirmed match is the source.
  if (!IsSameIdentity(entry, written_) ||
      (IsSameIdentity(entry, sourceIdentity_) && ConfirmSameFile(temporary_.Str(), sourcePath_))) {
    ForgetTemporary(temporary_.Str());
    temporary_.Clear();
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  bool moved = MoveTemporary(temporary_.Str(), destination_);
  if (!moved && GetLastError() == ERROR_ACCESS_DENIED) {
    if (!besideOthers_ && MakeReplaceable(destination_))
      moved = MoveTemporary(temporary_.Str(), destination_);
    else
      SetLastError(ERROR_ACCESS_DENIED);
  }
  if (!moved) return false;  // the temporary goes with this object
  temporary_.Clear();
  sizes.source = (static_cast<uint64_t>(before_.nFileSizeHigh) << 32) | before_.nFileSizeLow;
  sizes.result = (static_cast<uint64_t>(written_.nFileSizeHigh) << 32) | written_.nFileSizeLow;
  return true;
}

// Writes "path: reason" for a Win32 error on standard error, as the runtime's error lines read,
// in the system's own words.
void PrintWin32ErrorLine(const char* path, DWORD error) {
  char text[256];
  GetSystemErrorText(error, text, sizeof text);
  PrintText(stderr, "%s: %s\n", path, text);
}

// Copies every byte from the source to the handle; false, last error set, on failure.
bool CopyBytes(cSourceFile& from, HANDLE to) {
  for (;;) {
    DWORD moved = 0;
    if (!from.MoveTo(to, kCopyBufferSize, moved)) return false;
    if (moved == 0) return true;
  }
}

// Names the source that could not be opened with the runtime's reason, as for any document that
// cannot be opened; what it opened (a directory, pipe or device) is refused as "access denied".
void WriteOpenErrorLine(const char* source) {
  FILE* file = OpenTextFile(source, "rt");
  int error = file ? EACCES : errno;
  if (file) fclose(file);
  WriteErrorLine(source, error);
}

}  // namespace

bool CleanIntoDestination(cMarkupFilter& engine, DocumentKind kind, DestinationWrite what,
                          WrittenSizes& sizes) {
  const char* source = what.source;
  const char* destination = what.destination;
  cWholeWrite write(std::move(what));
  if (!write.OpenSource()) {
    WriteOpenErrorLine(source);
    return false;
  }
  if (!write.CreateTemporary()) {
    PrintWin32ErrorLine(destination, GetLastError());
    return false;
  }
  cSourceBytes sourceBytes(write.Source());
  cTemporaryBytes temporaryBytes(write.TemporaryHandle(), sourceBytes);
  if (!engine.CleanBytes(sourceBytes, temporaryBytes, destination, kind)) return false;
  // A source that turns out to be no ordinary file is named as one refused when opened.
  if (sourceBytes.Failed()) {
    WriteErrorLine(source, write.Source().Refused() ? EACCES : EIO);
    return false;
  }
  if (!write.Stamp(false)) {
    if (write.Source().Refused())
      WriteErrorLine(source, EACCES);
    else
      PrintWin32ErrorLine(destination, GetLastError());
    return false;
  }
  if (!write.Replace(sizes)) {
    PrintWin32ErrorLine(destination, GetLastError());
    return false;
  }
  return true;
}

bool CopyIntoDestination(DestinationWrite what, WrittenSizes& sizes, DWORD& error) {
  cWholeWrite write(std::move(what));
  bool done = write.OpenSource() && write.CreateTemporary() &&
              CopyBytes(write.Source(), write.TemporaryHandle()) && write.Stamp(true) &&
              write.Replace(sizes);
  error = done ? ERROR_SUCCESS : GetLastError();
  return done;
}
