// The destinations a run has written, with the source each came from, so that a second source
// landing on one of them under another spelling (two names that fold together on the output) is
// refused, not written over the first. One for the whole run, shared by its walks and workers.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

class cWrittenDestinations {
 public:
  // What a destination was written from.
  struct Written {
    std::string destination;  // as the run spelled it
    std::string source;       // the source written there
  };

  // Notes that source was written to destination.
  void Note(const char* destination, const char* source);
  // The entry written under destination's key (separators made one and A-Z folded), so possibly
  // the same file under another spelling; false when none.
  bool FindFolded(const char* destination, Written& found) const;

 private:
  // Guards written_: every worker notes and asks.
  mutable std::mutex guard_;
  // By the mirror key of each destination written.
  std::unordered_map<std::string, Written> written_;
};
