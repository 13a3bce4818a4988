// The workers of a parallel walk, in two parts with one state each: the scheduler (who may start
// what: batches, lanes, overlapping mirrors) and the in-order finisher (the main thread's
// finishing of the files in walk order: held lines, counts, exceptions and faults at their
// file's turn), so that everything reads as a serial run. The pool owns the threads and the one
// lock that guards both parts, and hands the walk's files to them. Which thread owns what, and
// the lock order, are written down in doc/architecture.md ("Threads").
#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "markup/markup_filter.h"
#include "walk/file_job.h"
#include "walk/file_scheduler.h"
#include "walk/file_work.h"
#include "walk/in_order_finisher.h"

class cWorkerPool {
 public:
  // A pool of workers threads (at least 1), started with the first file handed over, each with
  // an engine that has the option words and the report stream of model. work must outlive the
  // pool. The lines for gathered (null: none) of files finished together go out in one write.
  cWorkerPool(int workers, const cMarkupFilter& model, cFileWork& work, FILE* gathered = nullptr);
  // Stops the workers after the files they are working on; files not finished are dropped
  // with their lines.
  ~cWorkerPool();
  cWorkerPool(const cWorkerPool&) = delete;
  cWorkerPool& operator=(const cWorkerPool&) = delete;

  // Hands over the next file of the walk, for a worker when needsWork, else as settled (its lines
  // held). A file for a worker first waits while one whose mirror overlaps its own is not
  // finished, so that it sees what that one left at the destination. Finishes the files that are
  // done and waits while too many are under way. Rethrows the exception that ended an earlier
  // file, at that file's turn.
  void Submit(std::unique_ptr<cFileJob> job, bool needsWork);
  // Finishes every file handed over; rethrows as Submit does. After a rethrow, does nothing.
  void Drain();
  // True when every file handed over is finished; on the main thread.
  bool Idle() const { return scheduler_.Unfinished() == 0; }
  // For the walk when it found no file handle free: finishes every file handed over (Drain) and
  // goes on with half as many workers, those beyond giving back what they held.
  void MakeRoom();

 private:
  // One worker thread: takes files in order until the pool stops.
  void WorkerLoop(int index);
  // Makes the batch visible to the workers, starting them with the first one, and wakes one if
  // some sleep; called and returning with the lock held.
  void Publish(std::unique_lock<std::mutex>& lock);
  // Publishes the batch, then finishes done files and waits while one whose mirror overlaps
  // job's is not finished.
  void WaitForOverlaps(const cFileJob& job);
  // True when job overlaps a file that has been handed over and is not finished yet.
  bool OverlapsOneUnfinished(const cFileJob& job) const;
  // The fault handler's hook: WriteOutBefore the faulting thread's file, on the pool running.
  static void WriteOutForFault();
  // Before a fault report on this thread: lets the workers end the files before own (every file
  // handed over when own is null, on the main thread) whatever they hold, and writes their held
  // lines and own's in walk order, so that the report comes where a serial run would have put it.
  void WriteOutBefore(cFileJob* own);

  const cMarkupFilter& model_;          // whose options every worker's engine copies
  cFileWork& work_;                     // the work and the finish of every file
  std::thread::id mainThread_;          // the thread that made the pool and finishes files
  int workerCount_;                     // the worker threads started
  size_t frontWanted_;                  // done files at the front that a full pool waits for
  std::mutex mutex_;                    // the pool's lock: guards the scheduler and the finisher
  cFileScheduler scheduler_;            // who may start what
  cInOrderFinisher finisher_;           // the files finished in walk order
  std::vector<std::thread> threads_;    // the workers; none before the first file for them
};
