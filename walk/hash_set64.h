// A set of 64-bit hashes in one array (open addressing), about 12 bytes a hash, for records that
// keep many of them: a node-based set costs four times that, in allocations of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class cHashSet64 {
 public:
  // Adds hash; true when it was not in the set.
  // NOTE: 0 marks a free slot, so 0 is kept as 1: the two are one hash here, which a record of
  // hashes has to allow for anyway.
  bool Insert(uint64_t hash);
  bool Contains(uint64_t hash) const;
  // The hashes in the set.
  size_t Size() const { return count_; }

 private:
  // The slot where hash is or would go.
  size_t SlotOf(uint64_t hash) const;
  // Doubles the slots, each hash moved to its slot among them.
  void Grow();

  std::vector<uint64_t> slots_;  // 0 for a free slot; a power of two in size, at most 3/4 used
  size_t count_ = 0;             // the slots used
};
