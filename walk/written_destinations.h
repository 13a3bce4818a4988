// The destinations a run has written, with the source each came from, so that a second source
// landing on one of them under another spelling (two names that fold together on the output) is
// refused, not written over the first. One for the whole run, shared by its walks and workers.
// A run of a million files notes a million of them, so each is kept small and in few large
// blocks: its directories once for all their files, its names in one run of bytes, and an index
// by the hash of its key.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class cWrittenDestinations {
 public:
  // The hash of a key; tests give one under which keys collide.
  using KeyHash = uint64_t (*)(const std::string& key);
  static uint64_t Fnv1a(const std::string& key);

  explicit cWrittenDestinations(KeyHash hash = Fnv1a) : hash_(hash) {}

  // What a destination was written from.
  struct Written {
    std::string destination;  // as the run spelled it
    std::string source;       // the source written there
  };

  // Notes that source was written to destination; a destination noted before keeps its first.
  void Note(const char* destination, const char* source);
  // The entry written under destination's key (separators made one and A-Z folded), so possibly
  // the same file under another spelling; false when none.
  bool FindFolded(const char* destination, Written& found) const;

 private:
  struct Entry {
    uint64_t hash;                  // of the destination's key
    uint32_t destinationDirectory;  // in directories_: the destination up to its last separator
    uint32_t sourceDirectory;       // the same of the source
    uint32_t name;                  // in names_: the destination's last component
    uint32_t sourceName;            // in names_: the source's, which may be the same
  };

  // The entry noted under key (of hash), or null; under guard_.
  const Entry* Find(const std::string& key, uint64_t hash) const;
  // The index of the first length bytes of path in directories_, added when new; under guard_.
  uint32_t DirectoryIndex(const char* path, size_t length);
  // The offset of name in names_, added at its end.
  uint32_t AddName(const char* name);
  // Puts entries_[entry] into a free slot of index_.
  void Index(uint32_t entry);
  // The destination and source entry was noted with.
  Written Expand(const Entry& entry) const;

  const KeyHash hash_;
  // Guards everything below: every worker notes and asks.
  mutable std::mutex guard_;
  std::vector<std::string> directories_;
  std::unordered_map<std::string, uint32_t> directoryIndex_;
  // The directory indexed last: the files of one directory come one after another.
  uint32_t lastDirectory_ = UINT32_MAX;
  std::string names_;           // every name, each ended by a NUL
  std::vector<Entry> entries_;  // in the order noted
  // Open addressing by hash: 0 for a free slot, else an entry's place plus one; never more than
  // half full, its size a power of two.
  std::vector<uint32_t> index_;
};
