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

uint32_t cWrittenDestinations::PairIndex(uint32_t destination, uint32_t source) {
  if (lastPair_ != UINT32_MAX && pairs_[lastPair_].destination == destination &&
      pairs_[lastPair_].source == source)
    return lastPair_;
  uint64_t both = (static_cast<uint64_t>(destination) << 32) | source;
  auto found = pairIndex_.find(both);
  if (found != pairIndex_.end()) return lastPair_ = found->second;
  uint32_t index = static_cast<uint32_t>(pairs_.size());
  pairs_.push_back({destination, source});
  pairIndex_.emplace(both, index);
  return lastPair_ = index;
}

uint32_t cWrittenDestinations::AddNames(const char* text, size_t size) {
  if (lastBlockUsed_ + size > kNameBlock) {
    names_.emplace_back(new char[kNameBlock]);
    lastBlockUsed_ = 0;
  }
  memcpy(names_.back().get() + lastBlockUsed_, text, size);
  size_t place = (names_.size() - 1) * kNameBlock + lastBlockUsed_;
  lastBlockUsed_ += size;
  return static_cast<uint32_t>(place);
}

const char* cWrittenDestinations::NameAt(uint32_t place) const {
  return names_[place / kNameBlock].get() + place % kNameBlock;
}

cWrittenDestinations::Written cWrittenDestinations::Expand(const Entry& entry) const {
  const Pair& pair = pairs_[entry.pair];
  const char* name = NameAt(entry.name & ~kSourceNamed);
  const char* sourceName = entry.name & kSourceNamed ? name + strlen(name) + 1 : name;
  return Written{directories_[pair.destination] + name, directories_[pair.source] + sourceName};
}

size_t cWrittenDestinations::FirstSlot(uint32_t hash) const {
  // The hash scaled to the index's size, which is no power of two.
  return static_cast<size_t>((static_cast<uint64_t>(hash) * index_.size()) >> 32);
}

void cWrittenDestinations::Index(uint32_t entry) {
  size_t slot = FirstSlot(entries_[entry].hash);
  while (index_[slot] != 0) slot = slot + 1 == index_.size() ? 0 : slot + 1;
  index_[slot] = entry + 1;
}

const cWrittenDestinations::Entry* cWrittenDestinations::Find(const std::string& key,
                                                              uint64_t hash) const {
  if (index_.empty()) return nullptr;
  uint32_t low = static_cast<uint32_t>(hash);
  for (size_t slot = FirstSlot(low); index_[slot] != 0;
       slot = slot + 1 == index_.size() ? 0 : slot + 1) {
    const Entry& entry = entries_[index_[slot] - 1];
    // Keys may share a hash: only the whole key tells.
    if (entry.hash == low && MirrorKey(Expand(entry).destination.c_str()) == key) return &entry;
  }
  return nullptr;
}

void cWrittenDestinations::Note(const char* destination, const char* source) {
  std::string key = MirrorKey(destination);
  uint64_t hash = hash_(key);
  size_t destinationName = NameStart(destination);
  size_t sourceName = NameStart(source);
  // The destination's name, and the source's after it when it differs.
  std::string names(destination + destinationName);
  bool sourceNamed = names != source + sourceName;
  if (sourceNamed) names.append(1, '\0').append(source + sourceName);
  size_t size = names.size() + 1;
  std::lock_guard<std::mutex> lock(guard_);
  if (Find(key, hash)) return;  // noted before
  // Places are 31 bits: past 2 GiB of names a run's later files go unrecorded rather than point
  // at the wrong names; so does a name longer than a block, which no file system gives.
  bool fits = lastBlockUsed_ + size <= kNameBlock || names_.size() < kSourceNamed / kNameBlock;
  if (size > kNameBlock || !fits || entries_.size() >= UINT32_MAX / 2) return;
  Entry entry;
  entry.hash = static_cast<uint32_t>(hash);
  entry.pair = PairIndex(DirectoryIndex(destination, destinationName),
                         DirectoryIndex(source, sourceName));
  entry.name = AddNames(names.c_str(), size) | (sourceNamed ? kSourceNamed : 0);
  entries_.push_back(entry);
  if (entries_.size() * 4 > index_.size() * 3) {
    // Grown, every entry finds its slot again.
    index_.assign(index_.empty() ? 1024 : index_.size() + index_.size() / 2, 0);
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
