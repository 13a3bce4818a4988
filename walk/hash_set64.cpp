// Linear probing over a power-of-two array; the hashes come from FNV-1a, whose high bits are
// folded in before the mask so that keys alike in their last bytes spread.
#include "walk/hash_set64.h"

namespace {

uint64_t Stored(uint64_t hash) { return hash == 0 ? 1 : hash; }

}  // namespace

size_t cHashSet64::SlotOf(uint64_t hash) const {
  size_t mask = slots_.size() - 1;
  size_t slot = static_cast<size_t>(hash ^ (hash >> 32)) & mask;
  while (slots_[slot] != 0 && slots_[slot] != hash) slot = (slot + 1) & mask;
  return slot;
}

bool cHashSet64::Insert(uint64_t hash) {
  hash = Stored(hash);
  if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
  size_t slot = SlotOf(hash);
  if (slots_[slot] == hash) return false;
  slots_[slot] = hash;
  ++count_;
  return true;
}

bool cHashSet64::Contains(uint64_t hash) const {
  if (slots_.empty()) return false;
  return slots_[SlotOf(Stored(hash))] != 0;
}

void cHashSet64::Grow() {
  std::vector<uint64_t> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 8 : old.size() * 2, 0);
  for (uint64_t hash : old)
    if (hash != 0) slots_[SlotOf(hash)] = hash;
}
