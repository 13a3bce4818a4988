// Directory enumeration over POSIX with the Win32 find calls. A pattern's last component with
// '*' or '?' is matched against the directory's entries as Windows matches it, ignoring the case
// of A to Z; one without them names a single entry, looked up exactly (Linux names are
// case-sensitive). Entries come sorted, "." and ".." first, whatever order the file system keeps.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/find_pattern.h"
#include "platform/posix/errno_to_win32.h"
#include "platform/posix/file_status.h"
#include "platform/win32_api.h"

namespace {

// Marks a live enumeration, so that a stray handle is refused instead of followed.
constexpr uint32_t kFindMagic = 0x46494E44;

// One enumeration: the names that matched, read when it started, and the next to deliver.
struct FindState {
  // kFindMagic while the enumeration is open.
  uint32_t magic = kFindMagic;
  // The directory part of the pattern, with its trailing '/', or empty for the current one.
  std::string directory;
  // The matching names, each ended by a NUL, one after another: a directory of 100,000 entries
  // costs about their bytes, not a string object each.
  std::string text;
  // Where each name begins in text, in delivery order.
  std::vector<size_t> names;
  // Index of the next name to deliver.
  size_t next = 0;
  // The directory's stream, kept open so that each entry's status is read through it; null for
  // a pattern that names one entry.
  DIR* stream = nullptr;
  ~FindState() {
    if (stream) closedir(stream);
  }
  // Adds name at the end of the names.
  void Add(const char* name) {
    names.push_back(text.size());
    text.append(name).push_back('\0');
  }
  // The name at index of names.
  const char* NameAt(size_t index) const { return text.c_str() + names[index]; }
};

// Orders names as Windows lists a directory: "." and ".." first, then without regard to case,
// a name before the longer ones it begins, and names that differ in case alone by their bytes.
bool ComesBefore(const char* a, const char* b) {
  auto rank = [](const char* s) { return strcmp(s, ".") == 0 ? 0 : (strcmp(s, "..") == 0 ? 1 : 2); };
  if (rank(a) != rank(b)) return rank(a) < rank(b);
  size_t i = 0;
  for (; a[i] && b[i]; ++i)
    if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return FoldAsciiCase(a[i]) < FoldAsciiCase(b[i]);
  if (a[i] || b[i]) return !a[i];
  return strcmp(a, b) < 0;
}

// Fills record for the entry name of state's directory; false when it has vanished meanwhile.
bool Describe(const FindState& state, const std::string& name, WIN32_FIND_DATAA* record) {
  struct stat status;
  bool isLink = false;
  if (state.stream ? !ReadStatusAt(dirfd(state.stream), name, &status, &isLink)
                   : !ReadStatus(state.directory + name, &status, &isLink))
    return false;
  memset(record, 0, sizeof *record);
  record->dwFileAttributes = AttributesOf(status, isLink);
  record->ftCreationTime = FileTimeFromTimespec(status.st_mtim);  // no creation time on Linux
  record->ftLastAccessTime = FileTimeFromTimespec(status.st_atim);
  record->ftLastWriteTime = FileTimeFromTimespec(status.st_mtim);
  uint64_t size = S_ISDIR(status.st_mode) ? 0 : static_cast<uint64_t>(status.st_size);
  record->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  record->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  if (S_ISREG(status.st_mode) && !isLink) record->dwReserved1 = kListedOrdinaryFile;
  // Linux names have at most 255 bytes, but the copy stays bounded all the same.
  strncpy(record->cFileName, name.c_str(), sizeof record->cFileName - 1);
  return true;
}

// Delivers the next name of state that still exists; false at the end.
bool DeliverNext(FindState* state, WIN32_FIND_DATAA* record) {
  while (state->next < state->names.size())
    if (Describe(*state, state->NameAt(state->next++), record)) return true;
  return false;
}

// The names of state's directory (empty: the current one) that match pattern, sorted, with the
// directory's stream left open in state; false with the last error set when the directory cannot
// be read.
bool ReadMatches(FindState* state, const std::string& pattern) {
  std::string opened = state->directory.empty() ? "." : state->directory;
  DIR* stream = opendir(opened.c_str());
  if (!stream) {
    // The directory of a pattern is a path, so a missing one is ERROR_PATH_NOT_FOUND.
    DWORD error = Win32ErrorFromErrno(errno);
    SetLastError(error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error);
    return false;
  }
  // A directory that may be read but not searched lists its names, yet none of them can be
  // looked at: it cannot be entered, and is refused whole rather than shown empty.
  struct stat self;
  if (fstatat(dirfd(stream), ".", &self, 0) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    closedir(stream);
    return false;
  }
  while (struct dirent* entry = readdir(stream))
    if (MatchesLikeWindows(entry->d_name, pattern.c_str())) state->Add(entry->d_name);
  state->stream = stream;
  const std::string& text = state->text;
  std::sort(state->names.begin(), state->names.end(), [&text](size_t a, size_t b) {
    return ComesBefore(text.c_str() + a, text.c_str() + b);
  });
  return true;
}

FindState* StateOf(HANDLE find) {
  FindState* state = static_cast<FindState*>(find);
  if (!find || find == INVALID_HANDLE_VALUE || state->magic != kFindMagic) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return state;
}

}  // namespace

// Missing entries give ERROR_FILE_NOT_FOUND (also when a pattern matches nothing or ends in a
// separator), a missing directory ERROR_PATH_NOT_FOUND, and a wildcard before the last component
// ERROR_INVALID_NAME, as on Windows. Attributes: see AttributesOf; FILE_ATTRIBUTE_HIDDEN never
// appears.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA record) {
  if (!pattern || !record) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string posixPattern = ToPosixPath(pattern);
  size_t slash = posixPattern.rfind('/');
  FindState* state = new FindState;
  state->directory = slash == std::string::npos ? "" : posixPattern.substr(0, slash + 1);
  std::string last = posixPattern.substr(state->directory.size());
  bool ok = true;
  if (state->directory.find_first_of("*?") != std::string::npos) {
    // Windows takes wildcards in the last component only; elsewhere they make the name invalid.
    SetLastError(ERROR_INVALID_NAME);
    ok = false;
  } else if (last.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    ok = false;
  } else if (last.find_first_of("*?") != std::string::npos) {
    ok = ReadMatches(state, last);
  } else {
    state->Add(last.c_str());
  }
  if (ok && !DeliverNext(state, record)) {
    if (last.find_first_of("*?") == std::string::npos) {
      // The one named entry is missing: 2 or 3 depending on its directory.
      struct stat status;
      errno = 0;
      lstat(posixPattern.c_str(), &status);
      SetLastError(errno ? Win32ErrorForPath(errno, posixPattern) : ERROR_FILE_NOT_FOUND);
    } else {
      SetLastError(ERROR_FILE_NOT_FOUND);
    }
    ok = false;
  }
  if (!ok) {
    delete state;
    return INVALID_HANDLE_VALUE;
  }
  return state;
}

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA record) {
  FindState* state = StateOf(find);
  if (!state) return FALSE;
  if (!record) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (DeliverNext(state, record)) return TRUE;
  SetLastError(ERROR_NO_MORE_FILES);
  return FALSE;
}

BOOL FindClose(HANDLE find) {
  FindState* state = StateOf(find);
  if (!state) return FALSE;
  state->magic = 0;
  delete state;
  return TRUE;
}
