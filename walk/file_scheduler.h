// Who may start what in a parallel walk: the files handed over, made visible to the workers in
// batches; their lanes (the files of one destination directory, taken by one worker after
// another); the mirrors that must not be worked on at once; and the file a worker takes next.
// It knows nothing of threads: the pool calls it with its lock held, except for the batch being
// filled and the mirror keys, which are the main thread's alone. Finishing the files is left to
// the in-order finisher.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "walk/file_job.h"
#include "walk/mirror_overlaps.h"

class cFileScheduler {
 public:
  // What the workers may take.
  enum class State {
    kTaking,    // the files before EndsAt, lanes permitting, and only those near the front while
                // the files hold many lines
    kFlushing,  // a fault is being reported: the files before EndsAt however many lines are
                // held, so that their lines come before the report
    kPaused,    // nothing: a file that failed beside others is done again alone
    kClosed,    // nothing, ever again: the workers end
  };

  // A file handed over.
  struct Entry {
    std::unique_ptr<cFileJob> job;   // the file
    uint64_t number;                 // its place in the walk, counted from 0
    uint64_t lane;                   // the number of its lane
    bool done;                       // its work has ended; no worker touches it any more
    bool settled;                    // decided on the main thread: no worker works on it
    cMirrorOverlaps::Hashes hashes;  // of its mirror key, for a file for a worker
  };
  // The files of one destination directory visible to the workers, consecutive in the walk.
  struct Lane {
    uint64_t id;    // the lane's number
    uint64_t next;  // the number of its first file not yet taken or passed over
    uint64_t end;   // one past the number of its last file made visible
    int busy;       // workers working on one of its files
  };

  // The schedule of workers worker threads (at least 1).
  explicit cFileScheduler(int workers);

  // --- On the main thread, without the lock ---
  // Files handed over and not finished, in the batch or visible.
  size_t Unfinished() const { return unfinished_; }
  // True when so many files are under way or waiting that the walk waits before it goes on.
  bool Crowded() const { return unfinished_ >= limit_; }
  // At most this many files are under way or waiting.
  size_t Limit() const { return limit_; }
  // Puts the hashes of job's mirror key into hashes; true when job may overlap a file for a
  // worker that is not finished.
  bool MayOverlap(const cFileJob& job, cMirrorOverlaps::Hashes& hashes) const;
  // Adds job to the batch, for a worker when needsWork (with the hashes MayOverlap gave), else
  // settled, its lines held. True when the batch is full.
  bool Add(std::unique_ptr<cFileJob> job, bool needsWork, cMirrorOverlaps::Hashes hashes);
  // True when nothing waits in the batch.
  bool BatchEmpty() const { return batch_.empty(); }

  // --- With the lock held ---
  State Now() const { return state_; }
  // Makes the batch visible to the workers.
  void Publish();
  // The files visible and not finished, in walk order.
  const std::deque<Entry>& Visible() const { return entries_; }
  // How many of them, from the front, are all done.
  size_t DoneAtFront() const { return doneFront_; }
  // True when the first of them is done.
  bool FrontDone() const { return doneFront_ > 0; }
  // Takes the first of them, which is done, off (main thread).
  Entry PopFront();
  // True when a file ended the run: none from EndsAt on is started.
  bool Ending() const { return end_ != UINT64_MAX; }
  // The number from which no file is started (UINT64_MAX while none ended the run).
  uint64_t EndsAt() const { return end_; }
  // No file from number on is started.
  void EndAt(uint64_t number);
  // The number of job among the visible files, or UINT64_MAX.
  uint64_t NumberOf(const cFileJob* job) const;
  // Workers working on a file.
  int Busy() const { return busy_; }

  // True while the worker of that index (from 0) may take files.
  bool MayTake(int index) const { return state_ != State::kClosed && index < allowed_; }
  // Takes the next file for a worker: the first one not taken of the first lane with fewer than
  // a few workers in it, else of the first lane with files left; null when none may be taken.
  // lane receives its lane.
  Entry* TakeNext(Lane*& lane);
  // Marks entry of lane done, its worker no longer in it. A file that failed with an exception
  // ends the run there.
  void Done(Entry& entry, Lane& lane);
  // True (counting the wake-up) when a sleeping worker is to be woken: there is a file to take
  // and no wake-up already on its way to it.
  bool ClaimWake();
  // Wakes one sleeping worker; unlocked, so that the worker woken does not wait for the lock at
  // once, after ClaimWake with the lock held.
  void NotifyOne() { workReady_.notify_one(); }
  // Wakes a worker when ClaimWake says so, notified unlocked; returns with the lock held.
  void WakeOne(std::unique_lock<std::mutex>& lock);
  // Wakes every sleeping worker.
  void WakeAll();
  // Sleeps until woken: by a batch, by finished files that let it take one near the front again,
  // or by the end.
  void Sleep(std::unique_lock<std::mutex>& lock);
  // Goes on with half as many workers, those beyond ending once woken.
  void HalveWorkers();

  // --- Transitions of the state ---
  // kTaking -> kPaused: nothing more is started.
  void Pause();
  // kPaused -> kTaking, every sleeping worker woken.
  // NOTE: a fault while paused ends the process before the resume.
  void Resume();
  // kTaking -> kFlushing, no file from end on started. A pool that is paused or closed stays so.
  void Flush(uint64_t end);
  // -> kClosed, every sleeping worker woken to end.
  void Close();

  // True when the files under way hold so many lines that the walk waits for the front.
  static bool HoldsMuch();

 private:
  State state_ = State::kTaking;        // what the workers may take; guarded
  int allowed_;                         // workers that go on taking files, the others ending:
                                        // lowered when files beside each other ran short of
                                        // handles (or space); guarded
  size_t limit_;                        // at most this many files under way or waiting
  size_t nearFront_;                    // files from the front taken while much is held
  size_t batchSize_;                    // files handed over at once to the workers
  // --- The main thread's own, read and written without the lock ---
  std::vector<Entry> batch_;            // files handed over, not yet visible to the workers
  uint64_t handedOver_ = 0;             // files handed over so far
  size_t unfinished_ = 0;               // files handed over and not finished
  cMirrorOverlaps overlaps_;            // the mirror keys of the files for workers not finished
  std::string laneDirectory_;           // the mirror key's directory of the last lane
  uint64_t lanesBegun_ = 0;             // lanes begun so far
  // --- Guarded by the pool's lock ---
  std::condition_variable workReady_;   // a file was handed over, or the workers end
  std::deque<Entry> entries_;           // files visible to the workers and not finished
  std::deque<Lane> lanes_;              // the lanes of entries_ in walk order; the last one stays
  size_t untaken_ = 0;                  // files of entries_ for workers that none took yet
  uint64_t untakenBytes_ = 0;           // their sizes
  int busy_ = 0;                        // workers working on a file
  uint64_t end_ = UINT64_MAX;           // no file from this number on is started
  size_t doneFront_ = 0;                // how many of entries_, from the front, are all done
  int sleeping_ = 0;                    // workers waiting on workReady_
  int wakesUnderWay_ = 0;               // wake-ups sent that no worker has woken from yet
};
