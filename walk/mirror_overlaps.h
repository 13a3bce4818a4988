// Which files under way a new file of the walk may overlap (MirrorsOverlap of file_job.h), asked
// for every file handed to the workers: the hashes of the mirror keys of the files under way and
// of every directory above them answer in a few look-ups, however many files are under way. A
// hash collision only makes a file wait needlessly; whoever waits confirms with MirrorsOverlap.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class cMirrorOverlaps {
 public:
  // The hashes of one mirror key.
  struct Hashes {
    uint64_t file = 0;                   // of the whole key
    std::vector<uint64_t> directories;  // of each directory above it: the key up to a '\'
  };

  // The hashes of key.
  static void HashKey(const std::string& key, Hashes& hashes);
  // True when a file added and not removed may overlap the one with hashes.
  bool MayOverlap(const Hashes& hashes) const;
  // Adds a file under way.
  void Add(const Hashes& hashes);
  // Removes a file added with hashes.
  void Remove(const Hashes& hashes);

 private:
  // Lowers the count of hash in counts, dropping it at zero.
  static void Lower(std::unordered_map<uint64_t, uint32_t>& counts, uint64_t hash);

  std::unordered_map<uint64_t, uint32_t> files_;        // whole keys of the files, with counts
  std::unordered_map<uint64_t, uint32_t> directories_;  // directories above them, with counts
};
