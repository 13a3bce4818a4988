// The main thread's side of a parallel walk: it finishes the files strictly in walk order
// (writes their held lines, counts them, rethrows the exception that ended one at that file's
// turn), does a file that failed beside others again alone, and before a fault is reported on
// any thread writes what a serial run would have written before it. What the workers take is
// left to the scheduler, which it pauses, ends or flushes at a file's turn. The pool calls it
// with its lock held, except where said.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <mutex>

#include "markup/markup_filter.h"
#include "support/held_output.h"
#include "walk/file_job.h"
#include "walk/file_scheduler.h"
#include "walk/file_work.h"

class cInOrderFinisher {
 public:
  // What the main thread does with the files.
  enum class State {
    kWalking,    // it walks and hands files over; nothing wakes it
    kWaiting,    // it waits for files at the front to be done (or for one to end the run)
    kFinishing,  // it writes a finished file's lines and counts it, unlocked
    kRetrying,   // it does a file that failed beside others again alone, once no worker works
    kAbandoned,  // a file's exception was rethrown: nothing more is finished or written
    kFaulted,    // a fault is being reported: nothing more is finished; the reporter writes the
                 // lines that come before it
  };

  // Finishes files of scheduler with work; a file done again uses an engine with model's
  // options. Both must outlive the finisher. The lines for gathered (null: none) of the files
  // finished one after another go out in one write.
  cInOrderFinisher(cFileScheduler& scheduler, cFileWork& work, const cMarkupFilter& model,
                   FILE* gathered = nullptr);

  // True once a file's exception was rethrown.
  bool Abandoned() const { return state_ == State::kAbandoned; }
  // Writes the lines of job, counts it, or rethrows its exception; on the main thread, unlocked.
  // With more (files done behind it, finished next) its lines for the gathered stream wait to go
  // out with theirs.
  void Finish(cFileJob& job, bool more = false);
  // Finishes the files at the front that are done, the lock released while each is finished.
  // Rethrows the exception of the first one that failed.
  void FinishDone(std::unique_lock<std::mutex>& lock);
  // Waits until at least wanted files at the front are done (just the first, once a file ended
  // the run), or a worker wakes the main thread for another reason.
  void WaitForFront(std::unique_lock<std::mutex>& lock, size_t wanted);
  // After a worker marked a file done: wakes the thread that waits for that.
  void NoteDone();
  // Before a fault report on this thread (onMain: the main thread): -> kFaulted. True when this
  // thread is to write out what comes before the report (WriteOutBefore); false when nothing
  // is: a fault while the first one is reported, after a rethrow, or on the main thread while
  // it writes a file's lines or does one again alone, where it goes on from where it is.
  bool BeginFault(bool onMain);
  // Waits until every file before own is done (every file when own is null), then writes their
  // held lines and own's in walk order, up to a file whose exception would have ended a serial
  // run.
  void WriteOutBefore(cFileJob* own, std::unique_lock<std::mutex>& lock);

 private:
  // Does the failed job again on the main thread once no other file is under way, writing
  // straight, as a serial run would have done it. Called and returning with the lock held.
  void RetryAlone(cFileJob& job, std::unique_lock<std::mutex>& lock);
  // True when every visible file before own is done (every file when own is null or not found).
  bool DoneUpTo(const cFileJob* own) const;
  // Writes the gathered lines of the files finished so far; the caller holds linesGuard_.
  void WriteGathered() { gathered_.Flush(); }

  cFileScheduler& scheduler_;          // the files and what the workers may take
  cFileWork& work_;                    // the work and the finish of every file
  cMarkupFilter retryEngine_;          // the engine of files done again on the main thread
  State state_ = State::kWalking;      // what the main thread does; guarded by the pool's lock
  size_t wanted_ = 0;                  // in kWaiting: done files at the front it waits for
  std::condition_variable workDone_;   // a worker ended a file that a waiting thread wants
  std::mutex linesGuard_;              // held by whoever writes finished files' lines: the
                                       // main thread finishing one, or a fault's reporter
  cGatheredOutput gathered_;           // the lines of files finished and not yet written, for
                                       // one stream; guarded by linesGuard_
};
