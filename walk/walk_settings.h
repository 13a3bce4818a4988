// What the clean-and-copy walk of one input path works with. Its caller fills it from the run's
// state, so nothing on the per-file path reads a global of the run: a walk can be given its own
// engine, run log and totals.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class cFileAccess;
class cWrittenDestinations;
class cMarkupFilter;
class cProgressLine;
class cRunRecord;
class cRunInputs;

// The counts and sums of one walk, added to the run's totals by whoever started it.
struct RunTotals {
  int filesSeen = 0;            // files that matched the walk's pattern, excluded ones included
  int filesProcessed = 0;       // files cleaned or copied without error
  uint64_t originalBytes = 0;   // the processed files' source sizes, summed
  uint64_t resultBytes = 0;     // the processed files' result sizes, summed
  unsigned filesFailed = 0;     // files that could not be cleaned or copied, or had no place
  int pathsMissing = 0;         // input paths that named nothing, so no walk started
  bool outputUnusable = false;  // the output directory could not be made, so no walk started
};

// The settings of one walk; the pointers are not owned and outlive the walk.
struct WalkSettings {
  const char* outputDirectory = "";  // root of the mirror; every file goes below it
  bool recursive = false;            // the walk descends into subdirectories
  bool updateOnly = false;           // files whose destination is not older are skipped
  const std::vector<std::string>* excludes = nullptr;  // --exclude patterns; null: none
  bool dryRun = false;               // --dry-run: every decision also on the console, no size
                                     // lines (files must then be a cDryRunFileAccess)
  cMarkupFilter* engine = nullptr;   // cleans every HTML file
  cFileAccess* files = nullptr;      // every file operation of the per-file decision; called
                                     // from every worker at once when there are several
  FILE* runLog = nullptr;            // receives every decision of the walk
  FILE* console = nullptr;           // receives the size line of every processed file; null for
                                     // a quiet run
  FILE* errors = nullptr;            // receives the line naming every file that failed
  RunTotals* totals = nullptr;       // counts the walk's files and sizes
  cProgressLine* progress = nullptr; // told of every file found and finished; null: none
  cWrittenDestinations* written = nullptr;  // every destination the run wrote; null: unchecked
  cRunRecord* record = nullptr;      // told of every file finished, in walk order; null: none
  cRunInputs* inputs = nullptr;      // every input path of the run, whose sources no walk may
                                     // write over; null: this walk's own tree alone
  int workers = 1;                   // files worked on at once; 1: one after another, no threads
};
