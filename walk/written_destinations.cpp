// The run's written destinations, by their mirror key.
#include "walk/written_destinations.h"

#include "walk/file_job.h"

void cWrittenDestinations::Note(const char* destination, const char* source) {
  std::lock_guard<std::mutex> lock(guard_);
  written_.emplace(MirrorKey(destination), Written{destination, source});
}

bool cWrittenDestinations::FindFolded(const char* destination, Written& found) const {
  std::lock_guard<std::mutex> lock(guard_);
  auto entry = written_.find(MirrorKey(destination));
  if (entry == written_.end()) return false;
  found = entry->second;
  return true;
}
