// The hashed mirror keys of the files under way.
#include "walk/mirror_overlaps.h"

namespace {

// FNV-1a, 64 bits: a prefix's hash is a step of the whole key's.
constexpr uint64_t kHashStart = 14695981039346656037ull;
constexpr uint64_t kHashFactor = 1099511628211ull;

}  // namespace

void cMirrorOverlaps::HashKey(const std::string& key, Hashes& hashes) {
  hashes.directories.clear();
  uint64_t hash = kHashStart;
  for (char c : key) {
    if (c == '\\') hashes.directories.push_back(hash);
    hash = (hash ^ static_cast<unsigned char>(c)) * kHashFactor;
  }
  hashes.file = hash;
}

bool cMirrorOverlaps::MayOverlap(const Hashes& hashes) const {
  // The same destination, or a directory of a file under way where this one would stand.
  if (files_.count(hashes.file) || directories_.count(hashes.file)) return true;
  // A file under way where one of this one's directories would be.
  for (uint64_t directory : hashes.directories) {
    if (files_.count(directory)) return true;
  }
  return false;
}

void cMirrorOverlaps::Add(const Hashes& hashes) {
  ++files_[hashes.file];
  for (uint64_t directory : hashes.directories) ++directories_[directory];
}

void cMirrorOverlaps::Remove(const Hashes& hashes) {
  Lower(files_, hashes.file);
  for (uint64_t directory : hashes.directories) Lower(directories_, directory);
}

void cMirrorOverlaps::Lower(std::unordered_map<uint64_t, uint32_t>& counts, uint64_t hash) {
  auto found = counts.find(hash);
  if (found == counts.end()) return;
  if (--found->second == 0) counts.erase(found);
}
