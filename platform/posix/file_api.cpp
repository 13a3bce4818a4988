// The Win32 file and directory calls over POSIX. Each call answers with the Win32 result and
// last-error code that Windows gives in the same situation; where Linux forces a choice, the
// comment at the call says so. Paths may use '\' or '/'.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/errno_to_win32.h"
#include "platform/posix/file_handle.h"
#include "platform/posix/file_status.h"
#include "platform/posix/open_without_waiting.h"
#include "platform/posix/status_lookup.h"
#include "platform/win32_api.h"

namespace {

// True, with ERROR_INVALID_PARAMETER set, when a required argument is null.
bool Missing(const void* argument) {
  if (argument) return false;
  SetLastError(ERROR_INVALID_PARAMETER);
  return true;
}

// Handles opened for their status alone hold the status read when they were opened, in a slot of
// this table; their values lie past every descriptor's, so the two kinds never meet.
constexpr intptr_t kFirstStatusHandle = 0x80000001;
// Slots for status-only handles held at once; more fall back to a path descriptor.
constexpr int kStatusSlots = 64;

// One status-only handle.
struct StatusSlot {
  std::atomic<bool> taken{false};  // the slot belongs to an open handle
  struct stat status;              // the file's status when the handle was opened
};
StatusSlot gStatusSlots[kStatusSlots];

// The slot of a status-only handle, or null for any other value.
StatusSlot* StatusSlotOf(HANDLE handle) {
  intptr_t index = reinterpret_cast<intptr_t>(handle) - kFirstStatusHandle;
  if (index < 0 || index >= kStatusSlots || !gStatusSlots[index].taken) return nullptr;
  return &gStatusSlots[index];
}

// A status-only handle holding status; INVALID_HANDLE_VALUE when every slot is taken.
HANDLE StatusHandle(const struct stat& status) {
  for (int i = 0; i < kStatusSlots; ++i) {
    bool free = false;
    if (!gStatusSlots[i].taken.compare_exchange_strong(free, true)) continue;
    gStatusSlots[i].status = status;
    return reinterpret_cast<HANDLE>(kFirstStatusHandle + i);
  }
  return INVALID_HANDLE_VALUE;
}

// The status of an open handle; false (last error set) when it is not a file handle.
bool HandleStatus(HANDLE handle, struct stat* status) {
  if (StatusSlot* slot = StatusSlotOf(handle)) {
    *status = slot->status;
    return true;
  }
  int fd = DescriptorOf(handle);
  if (fd < 0) return false;
  if (fstat(fd, status) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return false;
  }
  return true;
}

// A handle for the status of posixPath alone, from one status call where a slot is free: a link
// gives its target's status, or with openLink its own. A directory needs backupSemantics, as on
// Windows.
HANDLE OpenForStatus(const std::string& posixPath, bool backupSemantics, bool openLink) {
  struct stat status;
  if (!LookUpStatus(posixPath, openLink, &status)) {
    FailWithErrno(posixPath);
    return INVALID_HANDLE_VALUE;
  }
  if (S_ISDIR(status.st_mode) && !backupSemantics) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = StatusHandle(status);
  if (handle == INVALID_HANDLE_VALUE) {
    // A path descriptor also serves the status calls and never opens a pipe or device.
    int fd = open(posixPath.c_str(), O_PATH | O_CLOEXEC | (openLink ? O_NOFOLLOW : 0));
    if (fd < 0) {
      FailWithErrno(posixPath);
      return INVALID_HANDLE_VALUE;
    }
    handle = HandleFromDescriptor(fd);
  }
  SetLastError(ERROR_SUCCESS);
  return handle;
}

// The error with which Windows refuses to open an existing file of this status, or
// ERROR_SUCCESS: a directory without backup semantics, any file for CREATE_NEW, and a read-only
// file for writing, whoever runs the tool (root included).
DWORD RefusalOf(const struct stat& status, DWORD access, DWORD disposition, DWORD flags) {
  if (S_ISDIR(status.st_mode) && !(flags & FILE_FLAG_BACKUP_SEMANTICS)) return ERROR_ACCESS_DENIED;
  if (disposition == CREATE_NEW) return ERROR_FILE_EXISTS;
  if ((access & GENERIC_WRITE) && !(status.st_mode & S_IWUSR)) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

// open(2) flags for a CreateFileA access mask and creation disposition; false for a
// disposition Windows does not know.
bool OpenFlags(DWORD access, DWORD disposition, int* flags) {
  bool reads = (access & GENERIC_READ) != 0;
  bool writes = (access & GENERIC_WRITE) != 0;
  *flags = O_CLOEXEC | (writes ? (reads ? O_RDWR : O_WRONLY) : O_RDONLY);
  switch (disposition) {
    case CREATE_NEW:
      *flags |= O_CREAT | O_EXCL;
      return true;
    case CREATE_ALWAYS:
      *flags |= O_CREAT | O_TRUNC;
      return true;
    case OPEN_EXISTING:
      return true;
    case OPEN_ALWAYS:
      *flags |= O_CREAT;
      return true;
    case TRUNCATE_EXISTING:
      *flags |= O_TRUNC;
      return true;
    default:
      return false;
  }
}

// Fails a call on the directory posixPath with the system's reason, except that a file in place
// of the directory gives ERROR_DIRECTORY, as on Windows.
BOOL FailOnDirectory(const std::string& posixPath) {
  int error = errno;
  struct stat status;
  if (error == ENOTDIR && stat(posixPath.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  errno = error == EEXIST ? ENOTEMPTY : error;  // POSIX allows either for a full directory
  return FailWithErrno(posixPath);
}

}  // namespace

// The sharing mode has no POSIX counterpart and is ignored, as are the security attributes and
// the template. Opening a directory fails with ERROR_ACCESS_DENIED, as it does on Windows
// without FILE_FLAG_BACKUP_SEMANTICS, and so does opening a read-only file for writing, whoever
// runs the tool (root included). A handle with neither read nor write access serves the status
// calls only (GetFileInformationByHandle, GetFileSize); with
// FILE_FLAG_OPEN_REPARSE_POINT it describes a symbolic link itself, as a reparse point.
// NOTE: such a handle holds the status read when it was opened, one system call in all, and
// does not see later changes as a Windows handle would; the tool only ever asks it at once.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD flags, HANDLE) {
  int openFlags = 0;
  if (!path || !OpenFlags(access, disposition, &openFlags)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string posixPath = ToPosixPath(path);
  // Without read or write access Windows opens a file for its status alone, whatever the file's
  // rights.
  if ((access & (GENERIC_READ | GENERIC_WRITE)) == 0 && disposition == OPEN_EXISTING)
    return OpenForStatus(posixPath, (flags & FILE_FLAG_BACKUP_SEMANTICS) != 0,
                         (flags & FILE_FLAG_OPEN_REPARSE_POINT) != 0);
  // An open that may create or cut the file is refused before it; an open of an existing file
  // is refused on what it opened, before anything is read or written. CREATE_NEW needs neither:
  // O_EXCL refuses whatever stands there.
  bool existed = false;
  if (disposition != OPEN_EXISTING && disposition != CREATE_NEW) {
    struct stat before;
    existed = stat(posixPath.c_str(), &before) == 0;
    DWORD refusal = existed ? RefusalOf(before, access, disposition, flags) : ERROR_SUCCESS;
    if (refusal != ERROR_SUCCESS) {
      SetLastError(refusal);
      return INVALID_HANDLE_VALUE;
    }
  }
  mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  struct stat opened;
  // A file that the open itself creates is an ordinary one, which never makes an open wait.
  int fd = disposition == CREATE_NEW
               ? open(posixPath.c_str(), openFlags, mode)
               : OpenWithoutWaiting(posixPath.c_str(), openFlags, mode, &opened);
  if (fd < 0) {
    // O_EXCL refuses any entry, a dangling link too, as Windows' CREATE_NEW does.
    if (errno == EEXIST && disposition == CREATE_NEW)
      SetLastError(ERROR_FILE_EXISTS);
    else
      FailWithErrno(posixPath);
    return INVALID_HANDLE_VALUE;
  }
  if (disposition == OPEN_EXISTING) {
    DWORD refusal = RefusalOf(opened, access, disposition, flags);
    if (refusal != ERROR_SUCCESS) {
      close(fd);
      SetLastError(refusal);
      return INVALID_HANDLE_VALUE;
    }
  }
  // Windows reports that an "always" disposition met an existing file.
  bool always = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  SetLastError(existed && always ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return HandleFromDescriptor(fd);
}

BOOL CloseHandle(HANDLE handle) {
  if (StatusSlot* slot = StatusSlotOf(handle)) {
    slot->taken = false;
    return TRUE;
  }
  int fd = DescriptorOf(handle);
  if (fd < 0) return FALSE;
  if (close(fd) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

// Synchronous only: overlapped I/O is refused. The end of the file reads as TRUE with 0 bytes.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
  if (overlapped || (!buffer && size > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int fd = DescriptorOf(file);
  if (fd < 0) return FALSE;
  ssize_t got;
  do got = ::read(fd, buffer, size);
  while (got < 0 && errno == EINTR);
  if (read) *read = got > 0 ? static_cast<DWORD>(got) : 0;
  if (got < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

// As on Windows, a synchronous write to a file writes everything or fails (a full disk, or a
// file-size limit, gives ERROR_DISK_FULL); *written says how much reached the file.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written,
               LPOVERLAPPED overlapped) {
  if (overlapped || (!buffer && size > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int fd = DescriptorOf(file);
  if (fd < 0) return FALSE;
  const char* data = static_cast<const char*>(buffer);
  DWORD done = 0;
  while (done < size) {
    ssize_t put = ::write(fd, data + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (written) *written = done;
      SetLastError(put < 0 ? Win32ErrorFromErrno(errno) : ERROR_DISK_FULL);
      return FALSE;
    }
    done += static_cast<DWORD>(put);
  }
  if (written) *written = done;
  return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  struct stat status;
  if (!HandleStatus(file, &status)) return INVALID_FILE_SIZE;
  uint64_t size = static_cast<uint64_t>(status.st_size);
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  // A size whose low part is INVALID_FILE_SIZE is told apart by a last error of 0.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

// Ordinary files and directories are disk files; pipes and sockets are pipes; devices are
// character files.
DWORD GetFileType(HANDLE file) {
  struct stat status;
  if (!HandleStatus(file, &status)) return FILE_TYPE_UNKNOWN;
  SetLastError(ERROR_SUCCESS);
  if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) return FILE_TYPE_DISK;
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return FILE_TYPE_PIPE;
  if (S_ISCHR(status.st_mode)) return FILE_TYPE_CHAR;
  return FILE_TYPE_UNKNOWN;
}

// A creation time cannot be set on Linux and is ignored; null times are left as they are.
BOOL SetFileTime(HANDLE file, const FILETIME*, const FILETIME* access, const FILETIME* lastWrite) {
  int fd = DescriptorOf(file);
  if (fd < 0) return FALSE;
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = 0;
  times[0].tv_nsec = times[1].tv_nsec = UTIME_OMIT;
  if (access) times[0] = TimespecFromFileTime(*access);
  if (lastWrite) times[1] = TimespecFromFileTime(*lastWrite);
  if (futimens(fd, times) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

LONG CompareFileTime(const FILETIME* first, const FILETIME* second) {
  uint64_t a = (static_cast<uint64_t>(first->dwHighDateTime) << 32) | first->dwLowDateTime;
  uint64_t b = (static_cast<uint64_t>(second->dwHighDateTime) << 32) | second->dwLowDateTime;
  return a < b ? -1 : (a > b ? 1 : 0);
}

// FileInformationFromStatus of the handle's status.
BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* info) {
  struct stat status;
  if (Missing(info)) return FALSE;
  if (!HandleStatus(file, &status)) return FALSE;
  FileInformationFromStatus(status, info);
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR path) {
  if (Missing(path)) return INVALID_FILE_ATTRIBUTES;
  std::string posixPath = ToPosixPath(path);
  struct stat status;
  bool isLink = false;
  if (!ReadStatus(posixPath, &status, &isLink)) {
    FailWithErrno(posixPath);
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(status, isLink);
}

// Only the read-only attribute has a POSIX meaning: without it the owner gets write permission,
// with it every write permission goes. Directories keep their permissions, since a read-only
// attribute does not stop Windows from creating files in one. Hidden, system and archive
// attributes are accepted and dropped.
BOOL SetFileAttributesA(LPCSTR path, DWORD attributes) {
  if (Missing(path)) return FALSE;
  std::string posixPath = ToPosixPath(path);
  struct stat status;
  if (stat(posixPath.c_str(), &status) != 0) return FailWithErrno(posixPath);
  if (S_ISDIR(status.st_mode)) return TRUE;
  mode_t mode = status.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY)
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  else
    mode |= S_IWUSR;
  if (mode != (status.st_mode & 07777) && chmod(posixPath.c_str(), mode) != 0)
    return FailWithErrno(posixPath);
  return TRUE;
}

// A rename: the entry newName itself is replaced, a symbolic link standing there included, and
// its target is never touched. An existing newName is replaced only with
// MOVEFILE_REPLACE_EXISTING (else ERROR_ALREADY_EXISTS) and never when it is a directory
// (ERROR_ACCESS_DENIED), as on Windows. NOTE: a read-only newName is replaced, as Wine does;
// Windows itself refuses it, so callers clear the attribute first. A move to another file
// system is not offered (ERROR_NOT_SAME_DEVICE); since a rename never copies,
// MOVEFILE_WRITE_THROUGH has nothing to flush.
BOOL MoveFileExA(LPCSTR existing, LPCSTR newName, DWORD flags) {
  if (Missing(existing) || Missing(newName)) return FALSE;
  std::string from = ToPosixPath(existing);
  std::string to = ToPosixPath(newName);
  int result = (flags & MOVEFILE_REPLACE_EXISTING)
                   ? rename(from.c_str(), to.c_str())
                   : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (result == 0) return TRUE;
  switch (errno) {
    case EXDEV:
      SetLastError(ERROR_NOT_SAME_DEVICE);
      return FALSE;
    case EEXIST:
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    case EISDIR:
    case ENOTEMPTY:  // a directory stands at newName
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    default:
      return FailWithErrno(errno == ENOENT && access(from.c_str(), F_OK) == 0 ? to : from);
  }
}

// Removes the entry itself: a symbolic link goes, never its target. As on Windows, a directory
// and a read-only file are refused with ERROR_ACCESS_DENIED.
BOOL DeleteFileA(LPCSTR path) {
  if (Missing(path)) return FALSE;
  std::string posixPath = ToPosixPath(path);
  struct stat status;
  if (lstat(posixPath.c_str(), &status) != 0) return FailWithErrno(posixPath);
  if (S_ISDIR(status.st_mode) || (S_ISREG(status.st_mode) && !(status.st_mode & S_IWUSR))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return unlink(posixPath.c_str()) == 0 ? TRUE : FailWithErrno(posixPath);
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (Missing(path)) return FALSE;
  std::string posixPath = ToPosixPath(path);
  // Windows reports ERROR_ALREADY_EXISTS whether a directory or a file is in the way.
  if (mkdir(posixPath.c_str(), 0777) != 0) return FailWithErrno(posixPath);
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR path) {
  if (Missing(path)) return FALSE;
  std::string posixPath = ToPosixPath(path);
  return rmdir(posixPath.c_str()) == 0 ? TRUE : FailOnDirectory(posixPath);
}

// Returns the length without the terminator, or the size needed (terminator included) when the
// buffer is too small, as on Windows; 0 with the last error set when the directory is gone.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  char* current = getcwd(nullptr, 0);
  if (!current) {
    SetLastError(Win32ErrorFromErrno(errno));
    return 0;
  }
  size_t length = strlen(current);
  DWORD result = static_cast<DWORD>(length + 1);
  if (buffer && size > length) {
    memcpy(buffer, current, length + 1);
    result = static_cast<DWORD>(length);
  }
  free(current);
  return result;
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (Missing(path)) return FALSE;
  std::string posixPath = ToPosixPath(path);
  return chdir(posixPath.c_str()) == 0 ? TRUE : FailOnDirectory(posixPath);
}
