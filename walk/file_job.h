// One file of a walk on its way through the worker pool: what the walk found, what the work on
// it left for the main thread (its counts, its held lines, the exception that ended it), and
// the key by which files that reach the same place in the mirror are kept in walk order.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "fs/cstring.h"
#include "platform/win32_api.h"
#include "support/held_output.h"
#include "walk/file_operations.h"
#include "walk/file_record.h"

struct cFileJob {
  // --- Set by the walk before the job is handed on ---
  cString name;             // the file's own name
  cString source;           // the walked directory joined with name
  cString destinationDir;   // the output directory joined with the file's relative directory
  cString destination;      // destinationDir joined with name
  cString sourceDir;        // the walked directory the file was found in
  cString relativeDir;      // that directory below the walked root; empty at the root
  WIN32_FIND_DATA entry;    // the find record of the file
  bool destinationInWalk = false;  // the destination lies in the walked tree: a file there is
                                   // a source, unless this walk wrote it
  bool writtenByRun = false;       // the file is a destination this walk has written
  std::string mirrorKey;    // destination with separators made one and A-Z folded
  uint32_t exceptionCount = 0;  // the main thread's exception count when the job was made
  DestinationLook look;         // what the decision saw at the destination
  bool looked = false;          // look is set: the destination was looked at, and did not settle
                                // the file

  // --- Set by the worker pool before the work ---
  bool besideOthers = false;  // worked on by a worker, other files perhaps under way: a refused
                              // replacement fails the file (DestinationWrite::besideOthers)

  // --- Set by the work on the file ---
  bool processed = false;    // cleaned or copied without error: counted in the totals
  bool failed = false;       // could not be cleaned or copied, or had no place: counted so
  uint64_t sourceSize = 0;   // the source's size, when processed
  uint64_t resultSize = 0;   // the destination's size, when processed
  FileOutcome outcome = FileOutcome::kSkipped;  // how it ended, for the run's record
  std::string reason;        // why it was excluded, skipped or failed, as its line says
  ReportTally reports;       // the engine's reports while it was cleaned
  cHeldOutput output;        // the file's lines, held while earlier files are in progress
  std::exception_ptr failure;  // the exception that ended the work, rethrown at the file's turn

  // Forgets what the work on the file left, lines included, for the work to be done again. The
  // look at the destination stays: the work left the destination as it was.
  void ForgetWork() {
    // The look goes too: done again, the work decides again from what stands there now.
    looked = false;
    processed = failed = false;
    outcome = FileOutcome::kSkipped;
    reason.clear();
    reports.Clear();
    sourceSize = resultSize = 0;
    output.Discard();
  }
};

// The key of a mirror path: both separators as '\', A-Z folded, so that spellings that may name
// one file on some file system compare equal.
std::string MirrorKey(const char* path);

// True when the two files must not be worked on at the same time: one's destination is the
// other's, or lies in a directory that is the other's destination.
bool MirrorsOverlap(const std::string& first, const std::string& second);
