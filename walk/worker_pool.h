// The workers of a parallel walk. The walk hands over its files in walk order; each worker takes
// the next one, works on it with an engine of its own while holding the file's output, and the
// main thread finishes the files strictly in walk order: it writes their held lines, counts
// them, and rethrows the exception that ended one, so that everything reads as a serial run.
// A file that failed beside others is done again alone at its turn: what the files beside it
// took (space on a full disk) must not decide its fate. A processor fault on any thread is
// reported after the lines of the files before it, as it would be serially.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "markup/markup_filter.h"
#include "walk/file_job.h"

// What is done with a file: the work, on any thread, and the finish, on the main thread.
class cFileWork {
 public:
  virtual ~cFileWork() {}
  // The decision and the work for job, with engine as the thread's cleaning engine.
  virtual void WorkOnFile(cFileJob& job, cMarkupFilter& engine) = 0;
  // Counts job, whose work is done and whose lines have been written, in walk order.
  virtual void FinishFile(cFileJob& job) = 0;
};

class cWorkerPool {
 public:
  // Starts workers threads (at least 1), each with an engine that has the option words and
  // the report stream of model. work must outlive the pool.
  cWorkerPool(int workers, const cMarkupFilter& model, cFileWork& work);
  // Stops the workers after the files they are working on; files not finished are dropped
  // with their lines.
  ~cWorkerPool();
  cWorkerPool(const cWorkerPool&) = delete;
  cWorkerPool& operator=(const cWorkerPool&) = delete;

  // Before the next file of the walk is looked at: finishes the files that are done, and waits
  // while one whose mirror overlaps this one's is being worked on. Rethrows the exception that
  // ended an earlier file, at that file's turn.
  void WaitForOverlaps(const cFileJob& job);
  // Hands over the next file of the walk, for a worker when needsWork, else as settled (its lines
  // held). First finishes the files that are done, and waits while too many are under way;
  // rethrows as WaitForOverlaps does.
  void Submit(std::unique_ptr<cFileJob> job, bool needsWork);
  // Finishes every file handed over; rethrows as Submit does. After a rethrow, does nothing.
  void Drain();

 private:
  // One worker thread: takes files in order until the pool stops.
  void WorkerLoop(int index);
  // Finishes the files at the front that are done; the lock is released while each is finished.
  // Rethrows the exception of the first one that failed.
  void FinishDone(std::unique_lock<std::mutex>& lock);
  // Does the failed job again on the main thread once no other file is under way, writing
  // straight, as a serial run would have done it. Called and returning with the lock held.
  void RetryAlone(cFileJob& job, std::unique_lock<std::mutex>& lock);
  // True when every file that a worker took is done.
  bool NoneUnderWay() const;
  // Writes the lines of job, counts it, and rethrows its exception; on the main thread.
  void Finish(cFileJob& job);
  // The fault handler's hook: WriteOutBefore the faulting thread's file, on the pool running.
  static void WriteOutForFault();
  // Before a fault report on this thread: stops the pool, waits for the files before own (every
  // file when own is null, on the main thread), and writes their held lines and own's in walk
  // order, so that the report comes where a serial run would have put it.
  void WriteOutBefore(cFileJob* own);
  // True when every file before own is done (every file, when own is null or not found).
  bool DoneUpTo(const cFileJob* own) const;
  // True when job overlaps a file that has been handed over and is not done yet.
  bool OverlapsOneUnderWay(const cFileJob& job) const;

  // A file handed over, with whether its work is done.
  struct Entry {
    std::unique_ptr<cFileJob> job;  // the file
    bool done;                      // its work has ended; the worker no longer touches it
  };

  cFileWork& work_;                     // the work and the finish of every file
  const cMarkupFilter& model_;          // whose options every worker's engine copies
  cMarkupFilter mainEngine_;            // the engine of files done again on the main thread
  std::thread::id mainThread_;          // the thread that made the pool and finishes files
  size_t limit_;                        // at most this many files under way or waiting
  std::mutex mutex_;                    // guards everything below
  std::condition_variable workReady_;   // a file was handed over, or the pool stops
  std::condition_variable workDone_;    // a worker has ended a file
  std::deque<Entry> entries_;           // files handed over and not finished, in walk order
  size_t taken_ = 0;                    // how many of entries_, from the front, workers took
  bool failed_ = false;                 // a file's work ended with an exception
  bool abandoned_ = false;              // that exception was rethrown: nothing more is written
  bool paused_ = false;                 // a failed file is being done again: nothing is taken
  bool finishing_ = false;              // the main thread is writing a file's lines unlocked
  bool faulted_ = false;                // a fault is being reported: nothing more is written
  bool stopping_ = false;               // the workers end
  std::vector<std::thread> threads_;    // the workers
};
