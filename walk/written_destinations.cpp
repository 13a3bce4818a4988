// The run's written destinations, indexed by the hash of their mirror key.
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

uint32_t cWrittenDestinations::AddName(const char* name) {
  uint32_t offset = static_cast<uint32_t>(names_.size());
  names_.append(name);
  names_.push_back('\0');
  return offset;
}

cWrittenDestinations::Written cWrittenDestinations::Expand(const Entry& entry) const {
  return Written{directories_[entry.destinationDirectory] + (names_.c_str() + entry.name),
                 directories_[entry.sourceDirectory] + (names_.c_str() + entry.sourceName)};
}

void cWrittenDestinations::Index(uint32_t entry) {
  size_t mask = index_.size() - 1;
  size_t slot = static_cast<size_t>(entries_[entry].hash) & mask;
  while (index_[slot] != 0) slot = (slot + 1) & mask;
  index_[slot] = entry + 1;
}

const cWrittenDestinations::Entry* cWrittenDestinations::Find(const std::string& key,
                                                              uint64_t hash) const {
  if (index_.empty()) return nullptr;
  size_t mask = index_.size() - 1;
  for (size_t slot = static_cast<size_t>(hash) & mask; index_[slot] != 0;
       slot = (slot + 1) & mask) {
    const Entry& entry = entries_[index_[slot] - 1];
    // Keys may share a hash: only the whole key tells.
    if (entry.hash == hash && MirrorKey(Expand(entry).destination.c_str()) == key) return &entry;
  }
  return nullptr;
}

void cWrittenDestinations::Note(const char* destination, const char* source) {
  std::string key = MirrorKey(destination);
  uint64_t hash = hash_(key);
  size_t destinationName = NameStart(destination);
  size_t sourceName = NameStart(source);
  std::lock_guard<std::mutex> lock(guard_);
  if (Find(key, hash)) return;  // noted before
  // Offsets and places are 32 bits: past 4 GiB of names a run's later files go unrecorded
  // rather than point at the wrong names.
  size_t room = strlen(destination + destinationName) + strlen(source + sourceName) + 2;
  if (names_.size() + room > UINT32_MAX || entries_.size() >= UINT32_MAX / 2) return;
  Entry entry;
  entry.hash = hash;
  entry.destinationDirectory = DirectoryIndex(destination, destinationName);
  entry.sourceDirectory = DirectoryIndex(source, sourceName);
  entry.name = AddName(destination + destinationName);
  entry.sourceName = strcmp(source + sourceName, destination + destinationName) == 0
                         ? entry.name
                         : AddName(source + sourceName);
  entries_.push_back(entry);
  if (entries_.size() * 2 > index_.size()) {
    // Grown, every entry finds its slot again.
    index_.assign(index_.empty() ? 1024 : index_.size() * 2, 0);
    for (uint32_t i = 0; i < entries_.size(); ++i) Index(i);
  } else {
    Index(static_cast<uint32_t>(entries_.size() - 1));
  }
}

bool cWrittenDestinations::FindFolded(const char* destination, Written& found) const {
  std::string key = MirrorKey(destination);
  uint64_t hash = hash_(key);
  std::lock_guard<std::mutex> lock(guard_);
  const Entry* entry = Find(key, hash);
  if (!entry) return false;
  found = Expand(*entry);
  return true;
}
