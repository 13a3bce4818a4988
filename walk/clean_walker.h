// The walker of a run: decides for every file of the walk whether it is skipped, cleaned by the
// markup engine or copied, mirrors it below the output directory, and logs and counts the
// decision. Everything it works with comes from its settings.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "fs/cstring.h"
#include "markup/document_kind.h"

#include "walk/file_access.h"
#include "walk/file_job.h"
#include "walk/replace_destination.h"
#include "walk/run_inputs.h"
#include "walk/tree_overlap.h"
#include "walk/tree_walker.h"
#include "walk/walk_context.h"
#include "walk/walk_settings.h"
#include "walk/worker_pool.h"

class cCleanWalker : public cTreeWalker, private cFileWork {
 public:
  // The walker of one walk under settings, whose pointers must outlive it.
  explicit cCleanWalker(const WalkSettings& settings);
  // Stops the workers; files not finished are dropped with their lines.
  ~cCleanWalker() override;

  // Writes the walk's opening block to the run log and, for more than one worker, starts them.
  void BeginWalk(cWalkContext& walk) override;
  // Finishes every file, then writes the walk's closing block to the run log; the result
  // means nothing.
  int EndWalk(cWalkContext& walk) override;
  // Skips, cleans or copies one file, at once or by a worker; always 0, so the walk goes on.
  int OnFile(cWalkContext& walk, const WIN32_FIND_DATA& entry) override;
  // 1 to descend into the subdirectory, 0 to skip it.
  int OnDirectory(cWalkContext& walk, const WIN32_FIND_DATA& entry) override;
  // Names the entry (NameUnreachable) and counts it failed, in walk order.
  void OnUnreachable(cWalkContext& walk, const char* path, DWORD error) override;
  // The line of an entry that cannot be reached: path with the system's words for error, in the
  // run log and on the error stream of settings.
  // Returns the reason as the run's record keeps it.
  static std::string NameUnreachable(const WalkSettings& settings, const char* path, DWORD error);
  // Finishes the files under way and goes on with fewer workers; true when there were any.
  bool OnOutOfHandles(cWalkContext& walk) override;

  // Finishes the files that workers still have, in walk order; for the walk's caller when an
  // exception leaves the walk, since the files before it belong to the run as in a serial one.
  // Rethrows the exception of a file that failed.
  void FinishFiles();

 private:
  // Writes what write writes, for an entry of the walk that is no file's work (a skipped link, an
  // entry that cannot be reached), after the lines of the files before it, and counts job as
  // finished there.
  void WriteInWalkOrder(std::unique_ptr<cFileJob> job, const std::function<void()>& write);
  // Hands job over to a worker, for the rest of its decision and its work.
  void HandOver(std::unique_ptr<cFileJob> job);
  // The part of the per-file decision that needs no look at the file's destination: the
  // exclusions, a destination directory that is the source's. Writes the file's line and returns
  // true when that settles it. On the main thread, before the file is handed over.
  bool IsSettledByWalk(cFileJob& job);
  // The --exclude pattern that leaves the file out, or null.
  const char* ExcludedByPattern(const cFileJob& job) const;
  // The look at the destination: the destination that is the source itself, up to date. Writes
  // the file's line and returns true when that settles it; else job.look holds what it saw.
  bool IsSettledAtDestination(cFileJob& job);
  // The decision at the destination unless made already and, when it leaves the file,
  // ProcessFile; on any thread.
  void WorkOnFile(cFileJob& job, cMarkupFilter& engine) override;
  // The rest for a file that the decision left: the destination directory, the clean or the
  // copy; writes the file's lines (held on a worker).
  void ProcessFile(cFileJob& job, cMarkupFilter& engine);
  // Adds the file's counts to the totals and tells the run's record, in walk order.
  void FinishFile(cFileJob& job) override;
  // Writes the file's decision line (the source, ": " and the printf-style decision) and keeps
  // how it ended with the decision as its reason.
  void Decide(cFileJob& job, FileOutcome outcome, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  // Tells the run's record how job ended.
  void TellRecord(const cFileJob& job);
  // Whether destinationDir is sourceDir itself, so that every destination in it is its source.
  // Asked once per directory, on the thread that walks.
  bool DestinationDirIsSourceDir(const char* sourceDir, const char* destinationDir);
  // Cleans the file, a document of kind, with engine and accounts for it; opened is the source
  // as the look at it left it, or null. False (after its run-log line) when it failed.
  bool CleanOne(cFileJob& job, cMarkupFilter& engine, DocumentKind kind,
                std::unique_ptr<cSourceFile> opened);
  // Copies the file after the run-log line naming its kind, and accounts for it; opened as for
  // CleanOne. False (after its reports) when it failed.
  bool CopyOne(cFileJob& job, const char* kind, std::unique_ptr<cSourceFile> opened);
  // True, after its lines, when another source of this run was written under another spelling
  // that the output folds together with job's destination: the first is not replaced.
  bool WrittenFromAnotherSource(cFileJob& job);
  // Keeps the sizes a processed file was written with for the totals and writes its size lines,
  // and notes its destination as written.
  void Account(cFileJob& job, const WrittenSizes& sizes);
  // Writes the decision about a file, one line of the printf-style format, to the run log, and in
  // a dry run to the console too (unless the run is quiet).
  void SayDecision(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Names a file that could not be processed on the error stream, one line of the printf-style
  // format (the path and the reason) with a line break added, and marks it failed.
  void ReportFailedFile(cFileJob& job, const char* format, ...)
      __attribute__((format(printf, 3, 4)));
  // True when the walk is of one name in one directory, no pattern: workers would only hold the
  // lines of its file, all of a large document's while it is cleaned.
  bool NamesOneFile(const cWalkContext& walk) const;
  // True when the destination of the file name found at relative (below the root) lies in the
  // walked tree, or in the tree of another input path of the run, where that walk would take
  // it, so that an existing file there is a source.
  bool InWalkedTree(const char* relative, const char* name) const;
  // True when the mirror of relative lies in the tree that overlap describes: inTree gets its
  // path below that tree's root.
  static bool MirrorLiesIn(const TreeOverlap& overlap, const char* relative, cString& inTree);
  // The key under which the file name in directory is noted as written by this walk.
  std::string WrittenKey(const char* directory, const char* name) const;
  // Notes the job's destination as one this walk writes, when the trees overlap: no source.
  void NoteWritten(const cFileJob& job);
  // Whether this walk, or an earlier walk of the run, wrote the file name in directory.
  bool WasWritten(const char* directory, const char* name);

  // Output directory, update flag, engine, streams and totals of this walk.
  const WalkSettings settings_;
  // The destination directory looked at last, and whether it is the source's directory; on the
  // thread that walks only.
  cString lookedDirectory_;
  bool destinationDirIsSourceDir_ = false;
  // How the output tree lies to the walked one; set by BeginWalk, for walks with subdirectories.
  TreeOverlap overlap_;
  // The trees of the run's other input paths that overlap the output tree; set by BeginWalk.
  std::vector<cRunInputs::Overlap> otherTrees_;
  // The keys of the destinations this walk has written, kept only while the trees overlap: a
  // file there is no source, and the walk never takes it as input.
  std::unordered_set<std::string> written_;
  // Guards written_, noted and asked by every worker.
  std::mutex writtenGuard_;
  // The workers of this walk; null while files are worked on one after another. Last, so that
  // the workers stop before anything they use goes.
  std::unique_ptr<cWorkerPool> pool_;
};
