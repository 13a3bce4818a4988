// How often the engine made each kind of report while it cleaned one document: the kind is the
// report's printf format, a fixed text of the engine, so that a run can group its fixes and
// warnings without reading them back out of the run log.
#pragma once

#include <cstring>

// One kind of report and how often it was made.
struct ReportCount {
  const char* kind = nullptr;  // the report's format; a string of the engine's, never freed
  unsigned count = 0;          // how many reports of that kind
};

struct ReportTally {
  // The most kinds one tally tells apart; a document of more adds the rest to the last kind.
  static constexpr int kMaxKinds = 4;

  ReportCount kinds[kMaxKinds];  // the kinds in the order first made
  int used = 0;                  // how many of kinds are set

  // Counts one report of format.
  void Add(const char* format) {
    for (int i = 0; i < used; ++i) {
      if (kinds[i].kind == format || strcmp(kinds[i].kind, format) == 0) {
        ++kinds[i].count;
        return;
      }
    }
    if (used == kMaxKinds) {
      ++kinds[kMaxKinds - 1].count;
      return;
    }
    kinds[used].kind = format;
    kinds[used].count = 1;
    ++used;
  }
  // Forgets every count, for the next document.
  void Clear() { used = 0; }
};
