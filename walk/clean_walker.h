// The walker of a run: decides for every file of the walk whether it is skipped, cleaned by the
// markup engine or copied, mirrors it below the output directory, and logs and counts the
// decision. Everything it works with comes from its settings.
#pragma once

#include <mutex>

#include "fs/cstring.h"
#include "walk/file_operations.h"
#include "walk/replace_destination.h"
#include "walk/tree_walker.h"
#include "walk/walk_context.h"
#include "walk/walk_settings.h"

class cCleanWalker : public cTreeWalker {
 public:
  // The walker of one walk under settings, whose pointers must outlive it.
  explicit cCleanWalker(const WalkSettings& settings) : settings_(settings) {}

  // Writes the walk's opening block to the run log.
  void BeginWalk(cWalkContext& walk) override;
  // Writes the walk's closing block to the run log; the result means nothing.
  int EndWalk(cWalkContext& walk) override;
  // Skips, cleans or copies one file; always 0, so the walk always goes on.
  int OnFile(cWalkContext& walk, const WIN32_FIND_DATA& entry) override;
  // 1 to descend into the subdirectory, 0 to skip it.
  int OnDirectory(cWalkContext& walk, const WIN32_FIND_DATA& entry) override;

 private:
  // Whether destination is source itself, and whether source (found as entry) is newer. Whether
  // the destination directory is the source's directory is asked once per directory; then every
  // destination in it is its source.
  DestinationLook LookAtDestination(const char* sourceDir, const char* source,
                                    const WIN32_FIND_DATA& entry, const char* destinationDir,
                                    const char* destination);
  // Makes the destination directory path with its parents unless it was the last one made or
  // found, so that each is made once however many files it receives; false (reported) when it
  // cannot be made, and the next file of it tries again.
  bool MakeDestinationDirectory(const char* path);
  // Cleans source into destination and counts it; false (after its run-log line) when it failed.
  bool CleanOne(const char* name, const char* source, const char* destination);
  // Copies source to destination after the run-log line naming the file's kind, and counts it;
  // false (after its reports) when it failed.
  bool CopyOne(const char* source, const char* destination, const char* kind);
  // Counts a processed file with the sizes it was written with and writes its size lines.
  void Account(const char* source, const WrittenSizes& sizes);
  // Counts a file that could not be processed; the caller has written why to the run log and
  // named the file on the error stream (the engine does so itself for a clean that fails).
  void CountFailedFile();
  // Names a file that could not be processed on the error stream, one line of the printf-style
  // format (the path and the reason) with a line break added, and counts it.
  void ReportFailedFile(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Output directory, update flag, engine, streams and totals of this walk.
  const WalkSettings settings_;
  // The destination directory made or found last; empty before the first.
  cString madeDirectory_;
  // Guards madeDirectory_, for files worked on by more than one thread.
  std::mutex madeDirectoryGuard_;
  // The destination directory looked at last, and whether it is the source's directory.
  cString lookedDirectory_;
  bool destinationDirIsSourceDir_ = false;
  // Guards lookedDirectory_ and destinationDirIsSourceDir_.
  std::mutex lookedDirectoryGuard_;
};
