// Temporaries and their registry. Every creation and move holds the gate shared, so that files
// on several workers are created and moved at once; an interruption takes the gate alone, and so
// sees each temporary either not yet made or registered, and no move runs after it.
#include "walk/temporary_files.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <set>
#include <string>
#include <vector>

#include "fs/path_utils.h"
#include "platform/process_status.h"

namespace {

constexpr char kPrefix[] = ".quillet-";
constexpr char kSuffix[] = ".tmp";
// How many names are tried when earlier ones exist (left by a process of the same id).
constexpr int kNameAttempts = 100;

// Held shared by every creation, move and deletion of a temporary; taken alone by an interruption.
std::shared_mutex gGate;
// Guards everything below.
std::mutex gLock;
// The paths of the temporaries that this process has made and not yet moved or deleted.
std::vector<std::string> gOpen;
// The number in the next temporary's name.
unsigned long gNextNumber = 1;
// The directories already cleared of stale temporaries.
std::set<std::string> gSwept;

void Unregister(const char* path) {
  for (size_t i = 0; i < gOpen.size(); ++i) {
    if (gOpen[i] == path) {
      gOpen.erase(gOpen.begin() + static_cast<long>(i));
      return;
    }
  }
}

bool IsRegistered(const char* path) {
  for (const std::string& open : gOpen)
    if (open == path) return true;
  return false;
}

// Parses a run of decimal digits at text into value; the end of the digits, or null.
const char* ParseNumber(const char* text, uint32_t& value) {
  if (*text < '0' || *text > '9') return nullptr;
  uint64_t number = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    number = number * 10 + static_cast<uint64_t>(*text - '0');
    if (number > 0xFFFFFFFFu) return nullptr;
  }
  value = static_cast<uint32_t>(number);
  return text;
}

}  // namespace

bool ParseTemporaryName(const char* name, uint32_t& processId) {
  if (strncmp(name, kPrefix, sizeof kPrefix - 1) != 0) return false;
  uint32_t id = 0, number = 0;
  const char* rest = ParseNumber(name + sizeof kPrefix - 1, id);
  if (!rest || *rest != '-') return false;
  rest = ParseNumber(rest + 1, number);
  if (!rest || strcmp(rest, kSuffix) != 0) return false;
  processId = id;
  return true;
}

HANDLE CreateTemporary(const char* directory, cString& path) {
  static const uint32_t self = CurrentProcessId();
  std::shared_lock<std::shared_mutex> gate(gGate);
  char name[64];
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    unsigned long number;
    {
      std::lock_guard<std::mutex> hold(gLock);
      number = gNextNumber++;
    }
    snprintf(name, sizeof name, "%s%lu-%lu%s", kPrefix, static_cast<unsigned long>(self), number,
             kSuffix);
    JoinPath(directory, name, path, kPathSeparator);
    // CREATE_NEW never follows or reuses an entry that stands there, a link included.
    HANDLE file = CreateFileA(path.Str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      std::lock_guard<std::mutex> hold(gLock);
      gOpen.push_back(path.Str());
      return file;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

bool MoveTemporary(const char* path, const char* destination) {
  std::shared_lock<std::shared_mutex> gate(gGate);
  if (!MoveFileExA(path, destination, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return false;
  std::lock_guard<std::mutex> hold(gLock);
  Unregister(path);
  return true;
}

void DiscardTemporary(const char* path) {
  std::shared_lock<std::shared_mutex> gate(gGate);
  DeleteFileA(path);
  std::lock_guard<std::mutex> hold(gLock);
  Unregister(path);
}

void ForgetTemporary(const char* path) {
  std::lock_guard<std::mutex> hold(gLock);
  Unregister(path);
}

void RemoveTemporariesForGood() {
  // NOTE: never unlocked: the process ends without another temporary or move.
  gGate.lock();
  gLock.lock();
  for (const std::string& path : gOpen) DeleteFileA(path.c_str());
  gOpen.clear();
}

void RemoveStaleTemporaries(const char* directory) {
  {
    std::lock_guard<std::mutex> hold(gLock);
    if (!gSwept.insert(directory).second) return;
  }
  cString pattern, path;
  JoinPath(directory, ".quillet-*.tmp", pattern, kPathSeparator);
  WIN32_FIND_DATA entry;
  HANDLE find = FindFirstFileA(pattern.Str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  const uint32_t self = CurrentProcessId();
  do {
    uint32_t owner = 0;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !ParseTemporaryName(entry.cFileName, owner))
      continue;
    JoinPath(directory, entry.cFileName, path, kPathSeparator);
    if (owner == self) {
      // A process of our id that is gone left it, unless it is one of ours.
      std::lock_guard<std::mutex> hold(gLock);
      if (!IsRegistered(path.Str())) DeleteFileA(path.Str());
    } else if (!ProcessIsRunning(owner)) {
      DeleteFileA(path.Str());
    }
  } while (FindNextFileA(find, &entry));
  FindClose(find);
}
