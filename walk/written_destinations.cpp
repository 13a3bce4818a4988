// The run's written destinations, by the hash of their mirror key.
#include "walk/written_destinations.h"

#include <cstring>

#include "fs/path_utils.h"
#include "walk/file_job.h"

namespace {

// Where path's last component begins: after its last separator, or at 0.
size_t NameStart(const char* path) {
  size_t start = 0;
  for (size_t i = 0; path[i]; ++i)
    if (IsPathSeparator(path[i])) start = i + 1;
  return start;
}

}  // namespace

// 64 bits on both targets, where size_t is 32 on one.
uint64_t cWrittenDestinations::Fnv1a(const std::string& key) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : key) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

uint32_t cWrittenDestinations::DirectoryIndex(const char* path, size_t length) {
  if (lastDirectory_ != UINT32_MAX) {
    const std::string& last = directories_[lastDirectory_];
    if (last.size() == length && memcmp(last.data(), path, length) == 0) return lastDirectory_;
  }
  std::string directory(path, length);
  auto found = directoryIndex_.find(directory);
  if (found != directoryIndex_.end()) return lastDirectory_ = found->second;
  uint32_t index = static_cast<uint32_t>(directories_.size());
  directories_.push_back(directory);
  directoryIndex_.emplace(std::move(directory), index);
  return lastDirectory_ = index;
}

cWrittenDestinations::Written cWrittenDestinations::Expand(const Entry& entry) const {
  const char* name = entry.names.c_str();
  size_t length = strlen(name);
  const char* sourceName = length < entry.names.size() ? name + length + 1 : name;
  return Written{directories_[entry.destinationDirectory] + name,
                 directories_[entry.sourceDirectory] + sourceName};
}

void cWrittenDestinations::Note(const char* destination, const char* source) {
  std::string key = MirrorKey(destination);
  uint64_t hash = hash_(key);
  size_t destinationName = NameStart(destination);
  size_t sourceName = NameStart(source);
  std::lock_guard<std::mutex> lock(guard_);
  auto taken = byHash_.find(hash);
  if (taken != byHash_.end() && MirrorKey(Expand(taken->second).destination.c_str()) == key)
    return;  // noted before
  if (taken != byHash_.end() && byKey_.count(key) != 0) return;
  Entry entry;
  entry.destinationDirectory = DirectoryIndex(destination, destinationName);
  entry.sourceDirectory = DirectoryIndex(source, sourceName);
  entry.names.assign(destination + destinationName);
  if (strcmp(source + sourceName, destination + destinationName) != 0) {
    entry.names.push_back('\0');
    entry.names.append(source + sourceName);
  }
  if (taken == byHash_.end())
    byHash_.emplace(hash, std::move(entry));
  else
    byKey_.emplace(key, std::move(entry));
}

bool cWrittenDestinations::FindFolded(const char* destination, Written& found) const {
  std::string key = MirrorKey(destination);
  std::lock_guard<std::mutex> lock(guard_);
  auto entry = byHash_.find(hash_(key));
  if (entry == byHash_.end()) return false;
  found = Expand(entry->second);
  if (MirrorKey(found.destination.c_str()) == key) return true;
  auto other = byKey_.find(key);
  if (other == byKey_.end()) return false;
  found = Expand(other->second);
  return true;
}
