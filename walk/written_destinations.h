// The destinations a run has written, with the source each came from, so that a second source
// landing on one of them under another spelling (two names that fold together on the output) is
// refused, not written over the first. One for the whole run, shared by its walks and workers.
// A run of a million files notes a million of them, so each is kept small and in large blocks
// that never move (a block copied as it grows would be held twice for a moment): its directories
// once for all their files, its names in blocks of bytes, and an index by the hash of its key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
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
    uint32_t hash;  // the low half of the hash of the destination's key
    uint32_t pair;  // in pairs_: the directories of the destination and of the source
    uint32_t name;  // in names_: the destination's last component, then kSourceNamed and the
                    // source's when it is spelt otherwise
  };
  // The directories of a destination and of its source, each up to its last separator, as
  // places in directories_: the files of one directory share them.
  struct Pair {
    uint32_t destination;
    uint32_t source;
  };
  // Set in Entry::name when the source's last component follows the destination's.
  static const uint32_t kSourceNamed = 0x80000000u;
  // Names go in blocks of this many bytes, never across two: none is longer than a few hundred.
  static const size_t kNameBlock = 1 << 16;

  // The entry noted under key (of hash), or null; under guard_.
  const Entry* Find(const std::string& key, uint64_t hash) const;
  // The index of the first length bytes of path in directories_, added when new; under guard_.
  uint32_t DirectoryIndex(const char* path, size_t length);
  // The index in pairs_ of the pair of those directories, added when new; under guard_.
  uint32_t PairIndex(uint32_t destination, uint32_t source);
  // The place in names_ of the text of size bytes (NULs included), copied into its last block or
  // into a new one.
  uint32_t AddNames(const char* text, size_t size);
  // The name at place in names_.
  const char* NameAt(uint32_t place) const;
  // The slot of index_ where the probe for hash begins.
  size_t FirstSlot(uint32_t hash) const;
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
  std::vector<Pair> pairs_;
  std::unordered_map<uint64_t, uint32_t> pairIndex_;  // by both places, the destination's high
  uint32_t lastPair_ = UINT32_MAX;                    // the pair indexed last
  // Every name, each ended by a NUL, in blocks of kNameBlock bytes that never move; a place is
  // the block's number times kNameBlock plus the offset in it.
  std::vector<std::unique_ptr<char[]>> names_;
  size_t lastBlockUsed_ = kNameBlock;  // bytes used of the last block
  std::deque<Entry> entries_;          // in the order noted; grows without moving them
  // Open addressing by hash: 0 for a free slot, else an entry's place plus one; at most 3/4
  // used, and half again as large when it grows, so that it stays near the entries' number.
  std::vector<uint32_t> index_;
};
