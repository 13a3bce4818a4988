// What the walk tells an observer of the run about every file it has finished, in walk order:
// the outcome, the sizes, the reason of a failure and the engine's reports. The walk keeps no
// record of its own; an observer that keeps one decides what it holds.
#pragma once

#include <cstdint>

#include "markup/report_tally.h"

// How a file of a walk ended.
enum class FileOutcome {
  kCleaned,   // cleaned by the engine into its destination
  kCopied,    // copied byte for byte
  kUpToDate,  // left alone: its destination is not older (/U)
  kExcluded,  // left out by name, attribute or extension
  kSkipped,   // left out for another reason that is no failure (the reason says which)
  kFailed,    // could not be cleaned or copied, or had no place in the mirror
};

// A finished file, as the observer sees it; the texts are the walk's and live only for the call.
struct FileRecord {
  FileOutcome outcome = FileOutcome::kSkipped;
  const char* source = "";        // the source path as the run log names it
  const char* relative = "";      // the file's directory below the walked root ("" at the root)
  uint64_t sourceSize = 0;        // bytes read, when cleaned or copied
  uint64_t resultSize = 0;        // bytes written, when cleaned or copied
  const char* reason = "";        // why it was excluded, skipped or failed ("" otherwise)
  ReportTally reports;            // the engine's reports while it was cleaned
};

// The observer of a run's files; called on the thread that walks, one file at a time.
class cRunRecord {
 public:
  virtual ~cRunRecord() = default;
  // One more file of the walk of the input path now walked, in walk order.
  virtual void FileFinished(const FileRecord& file) = 0;
};
