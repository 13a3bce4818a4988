// The workers of a parallel walk. The walk hands over its files in walk order; each worker takes
// the next one, works on it with an engine of its own while holding the file's output, and the
// main thread finishes the files strictly in walk order: it writes their held lines, counts
// them, and rethrows the exception that ended one, so that everything reads as a serial run.
// A file that failed beside others is done again alone at its turn: what the files beside it
// took (space on a full disk) must not decide its fate. A processor fault on any thread is
// reported after the lines of the files before it, as it would be serially.
// Files go over in batches and a sleeping worker is woken only when there is work for it, so
// that a busy pool costs no wake-up per file. The files of one destination directory form a lane,
// and workers spread over the lanes under way: workers in one directory wait for each other on
// its lock in the file system whenever they create or move a file.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "markup/markup_filter.h"
#include "walk/file_job.h"
#include "walk/mirror_overlaps.h"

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
  // A pool of workers threads (at least 1), started with the first file handed over, each with
  // an engine that has the option words and the report stream of model. work must outlive the
  // pool.
  cWorkerPool(int workers, const cMarkupFilter& model, cFileWork& work);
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
  bool Idle() const { return unfinished_ == 0; }
  // For the walk when it found no file handle free: finishes every file handed over (Drain) and
  // goes on with half as many workers, those beyond giving back what they held.
  void MakeRoom();

 private:
  // A file handed over, with whether its work is done.
  struct Entry {
    std::unique_ptr<cFileJob> job;     // the file
    uint64_t number;                   // its place in the walk, counted from 0
    uint64_t lane;                     // the number of its lane
    bool done;                         // its work has ended; the worker no longer touches it
    bool settled;                      // decided on the main thread: no worker works on it
    cMirrorOverlaps::Hashes hashes;    // of its mirror key, for a file for a worker
  };
  // The files of one destination directory visible to the workers, consecutive in the walk.
  struct Lane {
    uint64_t id;    // the lane's number
    uint64_t next;  // the number of its first file not yet taken or passed over
    uint64_t end;   // one past the number of its last file made visible
    int busy;       // workers working on one of its files
  };

  // One worker thread: takes files in order until the pool stops.
  void WorkerLoop(int index);
  // Makes the batch visible to the workers, starting them with the first one, and wakes one if
  // some sleep; called and returning with the lock held.
  void Publish(std::unique_lock<std::mutex>& lock);
  // True (counting the wake-up) when a sleeping worker is to be woken: there is a file to take
  // and no wake-up already on its way to it. With the lock held.
  bool ClaimWake();
  // Before a worker without a file sleeps: looks out for a batch or finished files a short
  // while, unlocked.
  // Called and returning with the lock held.
  void AwaitPublish(std::unique_lock<std::mutex>& lock);
  // Marks entry done (with the lock held) and wakes the thread that waits for that.
  void MarkDone(Entry& entry);
  // Waits, with the lock held, until the main thread may go on: at least wanted files at the
  // front are done, or a failure, a fault or a file done again alone needs it.
  void WaitForFront(std::unique_lock<std::mutex>& lock, size_t wanted);
  // Publishes the batch, then finishes done files and waits while one whose mirror overlaps
  // job's is not finished.
  void WaitForOverlaps(const cFileJob& job);
  // Finishes the files at the front that are done; the lock is released while each is finished.
  // Rethrows the exception of the first one that failed.
  void FinishDone(std::unique_lock<std::mutex>& lock);
  // Does the failed job again on the main thread once no other file is under way, writing
  // straight, as a serial run would have done it. Called and returning with the lock held.
  void RetryAlone(cFileJob& job, std::unique_lock<std::mutex>& lock);
  // Takes the next file for a worker: the first one not taken of the first lane with fewer than
  // a few workers in it, else of the first lane with files left; null when none may be taken.
  // With the lock held.
  Entry* TakeNext(Lane*& lane);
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
  // True when job overlaps a file that has been handed over and is not finished yet.
  bool OverlapsOneUnfinished(const cFileJob& job) const;

  cFileWork& work_;                     // the work and the finish of every file
  const cMarkupFilter& model_;          // whose options every worker's engine copies
  cMarkupFilter mainEngine_;            // the engine of files done again on the main thread
  std::thread::id mainThread_;          // the thread that made the pool and finishes files
  int workerCount_;                     // the worker threads started
  int allowed_;                         // workers that go on taking files, the others ending:
                                        // lowered when files beside each other ran short of
                                        // handles (or space); guarded by mutex_
  size_t limit_;                        // at most this many files under way or waiting
  size_t nearFront_;                    // files from the front taken while much is held
  size_t batchSize_;                    // files handed over at once to the workers
  size_t frontWanted_;                  // done files at the front that a full pool waits for
  // --- The main thread's own, read and written without the lock ---
  std::vector<Entry> batch_;            // files handed over, not yet visible to the workers
  uint64_t handedOver_ = 0;             // files handed over so far
  size_t unfinished_ = 0;               // files handed over and not finished
  cMirrorOverlaps overlaps_;            // the mirror keys of the files for workers not finished
  std::string laneDirectory_;           // the mirror key's directory of the last lane
  uint64_t lanesBegun_ = 0;           // lanes begun so far
  std::atomic<uint64_t> changes_{0};    // counts batches made visible and files finished, after
                                        // which a worker may find a file; bumped with the lock
                                        // held, read by workers looking out
  // --- Guarded by mutex_ ---
  std::mutex mutex_;                    // guards everything below
  std::condition_variable workReady_;   // a file was handed over, or the pool stops
  std::condition_variable workDone_;    // a worker has ended a file the main thread waits for
  std::deque<Entry> entries_;           // files visible to the workers and not finished
  std::deque<Lane> lanes_;              // the lanes of entries_ in walk order; the last one stays
  size_t untaken_ = 0;                  // files of entries_ for workers that none took yet
  int busy_ = 0;                        // workers working on a file
  uint64_t stopAt_ = UINT64_MAX;        // no file from this number on is taken: an earlier one
                                        // ended the run
  uint64_t untakenBytes_ = 0;           // sizes of the files in entries_ that no worker took
  size_t doneFront_ = 0;                // how many of entries_, from the front, are all done
  size_t frontWaitedFor_ = 0;           // the main thread waits until doneFront_ reaches this;
                                        // 0 when it does not wait for the front
  bool mainWaits_ = false;              // the main thread waits on workDone_
  int sleeping_ = 0;                    // workers waiting on workReady_
  int wakesUnderWay_ = 0;               // wake-ups sent that no worker has woken from yet
  bool failed_ = false;                 // a file's work ended with an exception
  bool abandoned_ = false;              // that exception was rethrown: nothing more is written
  bool paused_ = false;                 // a failed file is being done again: nothing is taken
  bool finishing_ = false;              // the main thread is writing a file's lines unlocked
  bool faulted_ = false;                // a fault is being reported: nothing more is written
  bool stopping_ = false;               // the workers end
  std::vector<std::thread> threads_;    // the workers; none before the first file for them
};
