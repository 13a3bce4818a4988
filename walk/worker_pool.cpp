// The worker threads of a parallel walk and the main thread's finishing of files in walk order.
#include "walk/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <utility>

#include "markup/markup_filter.h"
#include "platform/fault_handler.h"
#include "platform/thread_handles.h"
#include "support/exception.h"
#include "support/held_output.h"
#include "walk/replace_destination.h"

namespace {

// Files under way or waiting per worker: enough to keep every worker busy while the main thread
// writes lines, and to span a lane for each worker in a tree of directories of a few hundred
// small files. At most kMostFilesUnderWay in all, about 1 KB each.
constexpr size_t kFilesPerWorker = 256;
constexpr size_t kMostFilesUnderWay = 4096;
// Beyond this many bytes of held lines, workers take only the files near the front, which are
// finished soon, and nothing more is handed over until the front is finished.
constexpr size_t kMostHeldBytes = 8 * 1024 * 1024;
// Files from the front, per worker, that may be taken while the held lines are beyond that.
constexpr size_t kFilesPerWorkerWhenHolding = 8;
// At most this many files go over at once: a wake-up or a lock per file costs more than a small
// file's work, while a larger batch would only keep workers waiting at the start of a walk.
constexpr size_t kMostFilesPerBatch = 16;
// How long a worker without a file looks out for the next batch before it sleeps: about the time
// the walk takes for a batch, and less than waking it would cost the walk.
constexpr std::chrono::microseconds kAwaitBeforeSleeping(50);
// Bytes of files waiting for which another worker is woken, however few the files: about a
// millisecond of cleaning, many times what the wake-up costs.
constexpr uint64_t kBytesWorthAWake = 128 * 1024;
// Workers in one lane before the next worker goes on to a later lane.
constexpr int kWorkersPerLane = 1;

// The size of the file that job is for.
uint64_t SizeOf(const cFileJob& job) {
  return (static_cast<uint64_t>(job.entry.nFileSizeHigh) << 32) | job.entry.nFileSizeLow;
}

// The pool of the walk under way, for the fault handler; null when none runs.
std::atomic<cWorkerPool*> gRunningPool{nullptr};
// The file this worker thread is working on; null outside a file and on the main thread.
thread_local cFileJob* tJob = nullptr;

}  // namespace

cWorkerPool::cWorkerPool(int workers, const cMarkupFilter& model, cFileWork& work)
    : work_(work), model_(model), mainThread_(std::this_thread::get_id()) {
  mainEngine_.CopyOptions(model);
  gRunningPool = this;
  SetOutputBeforeFault(&cWorkerPool::WriteOutForFault);
  if (workers < 1) workers = 1;
  workerCount_ = workers;
  allowed_ = workers;
  limit_ = std::min(kMostFilesUnderWay, kFilesPerWorker * static_cast<size_t>(workers));
  nearFront_ = kFilesPerWorkerWhenHolding * static_cast<size_t>(workers);
  // A quarter of the limit: the workers still have three quarters to go on with meanwhile.
  frontWanted_ = std::max<size_t>(1, limit_ / 4);
  batchSize_ = std::min(kMostFilesPerBatch, 2 * static_cast<size_t>(workers));
  batch_.reserve(batchSize_);
}

cWorkerPool::~cWorkerPool() {
  SetOutputBeforeFault(nullptr);
  gRunningPool = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  workReady_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void cWorkerPool::Submit(std::unique_ptr<cFileJob> job, bool needsWork) {
  if (!needsWork && unfinished_ == 0) {
    // Nothing before it is under way: it is finished at once, as a serial run would.
    ++handedOver_;
    Finish(*job);
    return;
  }
  cMirrorOverlaps::Hashes hashes;
  if (needsWork) {
    cMirrorOverlaps::HashKey(job->mirrorKey, hashes);
    if (overlaps_.MayOverlap(hashes)) WaitForOverlaps(*job);
    overlaps_.Add(hashes);
    const std::string& key = job->mirrorKey;
    size_t directory = key.rfind('\\');
    if (directory == std::string::npos) directory = 0;
    if (lanesBegun_ == 0 || laneDirectory_.compare(0, std::string::npos, key, 0, directory) != 0) {
      laneDirectory_.assign(key, 0, directory);
      ++lanesBegun_;
    }
  }
  batch_.push_back({std::move(job), handedOver_++, lanesBegun_, !needsWork, !needsWork,
                    std::move(hashes)});
  ++unfinished_;
  if (batch_.size() < batchSize_ && unfinished_ < limit_) return;
  std::unique_lock<std::mutex> lock(mutex_);
  Publish(lock);
  for (;;) {
    FinishDone(lock);
    bool holding = HeldOutputBytes() > kMostHeldBytes;
    if (!failed_ && unfinished_ < limit_ && !holding) return;
    WaitForFront(lock, failed_ || holding ? 1 : frontWanted_);
  }
}

void cWorkerPool::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  Publish(lock);
  // NOTE: after a fault, waits for the end of the process, which the report brings.
  while (!abandoned_ && !entries_.empty()) {
    FinishDone(lock);
    if (!entries_.empty()) WaitForFront(lock, entries_.size());
  }
}

void cWorkerPool::Publish(std::unique_lock<std::mutex>& lock) {
  if (batch_.empty()) return;
  // The workers start with the first file for them: a walk whose files are all settled on the
  // main thread (an /U pass with nothing to do) starts none.
  if (threads_.empty()) {
    threads_.reserve(static_cast<size_t>(workerCount_));
    for (int i = 0; i < workerCount_; ++i)
      threads_.emplace_back(&cWorkerPool::WorkerLoop, this, i);
  }
  for (Entry& entry : batch_) {
    if (!entry.settled) {
      untakenBytes_ += SizeOf(*entry.job);
      ++untaken_;
    }
    if (lanes_.empty() || lanes_.back().id != entry.lane)
      lanes_.push_back({entry.lane, entry.number, entry.number, 0});
    lanes_.back().end = entry.number + 1;
    entries_.push_back(std::move(entry));
  }
  batch_.clear();
  changes_.fetch_add(1, std::memory_order_relaxed);
  while (doneFront_ < entries_.size() && entries_[doneFront_].done) ++doneFront_;
  if (!ClaimWake()) return;
  // Notified unlocked, so that the worker woken does not wait for the lock at once.
  lock.unlock();
  workReady_.notify_one();
  lock.lock();
}

bool cWorkerPool::ClaimWake() {
  if (paused_ || untaken_ == 0 || sleeping_ <= wakesUnderWay_) return false;
  // Another worker only for more than a batch of small files waiting: those are better done by
  // a worker that is awake and free than by waking one for each.
  bool anyFree = allowed_ - sleeping_ - busy_ + wakesUnderWay_ > 0;
  if (anyFree && untaken_ <= batchSize_ && untakenBytes_ < kBytesWorthAWake) return false;
  ++wakesUnderWay_;
  return true;
}

void cWorkerPool::MarkDone(Entry& entry) {
  entry.done = true;
  size_t index = static_cast<size_t>(entry.number - entries_.front().number);
  if (index == doneFront_) {
    while (doneFront_ < entries_.size() && entries_[doneFront_].done) ++doneFront_;
  }
  if (entry.job->failure) {
    failed_ = true;
    // The files before it are still done, as serially; none after it is begun.
    stopAt_ = std::min(stopAt_, entry.number);
  }
  // A fault report waits on any thread; the main thread only for what it asked.
  if (faulted_ || (mainWaits_ && (doneFront_ >= frontWaitedFor_ || failed_ || paused_)))
    workDone_.notify_all();
}

void cWorkerPool::WaitForFront(std::unique_lock<std::mutex>& lock, size_t wanted) {
  // After a failure only the front matters: the failed file is rethrown at its turn, and the
  // files after it may never be done.
  if (failed_) wanted = 1;
  frontWaitedFor_ = std::max<size_t>(1, std::min(wanted, entries_.size()));
  if (doneFront_ >= frontWaitedFor_) return;
  mainWaits_ = true;
  workDone_.wait(lock);
  mainWaits_ = false;
  frontWaitedFor_ = 0;
}

void cWorkerPool::WaitForOverlaps(const cFileJob& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  Publish(lock);
  for (;;) {
    FinishDone(lock);
    // After a failure nothing more is handed over: the files before it end, then it is rethrown.
    if (!failed_ && !OverlapsOneUnfinished(job)) return;
    WaitForFront(lock, 1);
  }
}

bool cWorkerPool::OverlapsOneUnfinished(const cFileJob& job) const {
  for (const Entry& entry : entries_) {
    if (!entry.settled && MirrorsOverlap(entry.job->mirrorKey, job.mirrorKey)) return true;
  }
  return false;
}

void cWorkerPool::FinishDone(std::unique_lock<std::mutex>& lock) {
  // Finished files can let files near the front be taken again (TakeNext): a worker looking out
  // sees that, and one sleeping is woken for it.
  struct cMayTakeMore {
    cWorkerPool& pool;
    std::unique_lock<std::mutex>& lock;
    size_t before;
    ~cMayTakeMore() {
      if (pool.entries_.size() == before) return;
      pool.changes_.fetch_add(1, std::memory_order_relaxed);
      if (!pool.ClaimWake()) return;
      lock.unlock();
      pool.workReady_.notify_one();
      lock.lock();
    }
  } mayTakeMore{*this, lock, entries_.size()};
  while (!abandoned_ && !faulted_ && !entries_.empty() && entries_.front().done) {
    std::unique_ptr<cFileJob> job = std::move(entries_.front().job);
    bool settled = entries_.front().settled;
    uint64_t number = entries_.front().number;
    if (!settled) overlaps_.Remove(entries_.front().hashes);
    entries_.pop_front();
    --unfinished_;
    --doneFront_;  // the front was done, so it was counted
    // A file settled on the main thread failed for what the walk found, not for what the files
    // beside it took: doing it again would change nothing.
    if (job->failed && !job->failure && !settled) RetryAlone(*job, lock);
    if (job->failure) {
      // Serially the run ends with it: no file after it is begun, also after a second try.
      failed_ = abandoned_ = true;
      stopAt_ = std::min(stopAt_, number);
    }
    finishing_ = true;
    lock.unlock();
    // Relocked also when the file's exception leaves, for the caller's lock to release.
    struct cRelock {
      cWorkerPool& pool;
      std::unique_lock<std::mutex>& lock;
      ~cRelock() {
        lock.lock();
        pool.finishing_ = false;
        if (pool.faulted_) pool.workDone_.notify_all();
      }
    } relock{*this, lock};
    Finish(*job);
  }
}

void cWorkerPool::RetryAlone(cFileJob& job, std::unique_lock<std::mutex>& lock) {
  paused_ = true;
  mainWaits_ = true;
  workDone_.wait(lock, [this] { return busy_ == 0; });
  mainWaits_ = false;
  lock.unlock();
  job.ForgetWork();
  job.besideOthers = false;
  try {
    work_.WorkOnFile(job, mainEngine_);
  } catch (...) {
    job.failure = std::current_exception();
  }
  lock.lock();
  // Done alone, it worked: the files beside it took what it needed (file handles, say), so the
  // pool goes on with fewer at once. Workers beyond the number end, giving back what they held.
  if (!job.failed && !job.failure) allowed_ = std::max(1, allowed_ / 2);
  paused_ = false;
  wakesUnderWay_ = sleeping_;
  workReady_.notify_all();
}

cWorkerPool::Entry* cWorkerPool::TakeNext(Lane*& lane) {
  if (paused_ || entries_.empty()) return nullptr;
  // Lanes whose files were all taken and that no worker is in are done with.
  while (lanes_.size() > 1 && lanes_.front().next >= lanes_.front().end &&
         lanes_.front().busy == 0)
    lanes_.pop_front();
  uint64_t first = entries_.front().number;
  // While a fault is reported nothing is finished any more: held lines cannot go down.
  bool holding = !faulted_ && HeldOutputBytes() > kMostHeldBytes;
  uint64_t end = holding ? first + nearFront_ : stopAt_;
  end = std::min(end, stopAt_);
  Lane* spare = nullptr;
  for (Lane& candidate : lanes_) {
    if (candidate.next < first) candidate.next = first;  // its files before were finished
    while (candidate.next < candidate.end && entries_[candidate.next - first].settled)
      ++candidate.next;
    if (candidate.next >= candidate.end || candidate.next >= end) continue;
    if (candidate.busy < kWorkersPerLane) {
      spare = &candidate;
      break;
    }
    if (!spare) spare = &candidate;
  }
  if (!spare) return nullptr;
  lane = spare;
  Entry& entry = entries_[lane->next++ - first];
  ++lane->busy;
  ++busy_;
  --untaken_;
  untakenBytes_ -= SizeOf(*entry.job);
  return &entry;
}

void cWorkerPool::Finish(cFileJob& job) {
  job.output.Release();
  if (job.failure) std::rethrow_exception(job.failure);
  work_.FinishFile(job);
}

void cWorkerPool::WriteOutForFault() {
  if (cWorkerPool* pool = gRunningPool) pool->WriteOutBefore(tJob);
}

void cWorkerPool::WriteOutBefore(cFileJob* own) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (faulted_) return;  // a fault while the first one is reported: it goes straight
  faulted_ = true;
  bool onMain = std::this_thread::get_id() == mainThread_;
  // The main thread faulting while it writes a file's lines, or does one again alone with every
  // file before it finished, goes on from where it is.
  if (onMain && (finishing_ || paused_)) {
    failed_ = true;
    return;
  }
  if (onMain) {
    // Every file handed over comes before the fault, as serially: the workers go on with them.
    Publish(lock);
    wakesUnderWay_ = sleeping_;
    workReady_.notify_all();
  } else {
    failed_ = true;
    // The files before it are still taken, for their lines to come before the report.
    for (const Entry& entry : entries_) {
      if (entry.job.get() == own) stopAt_ = std::min(stopAt_, entry.number);
    }
    wakesUnderWay_ = sleeping_;
    workReady_.notify_all();
  }
  mainWaits_ = onMain;
  workDone_.wait(lock, [&] { return !finishing_ && DoneUpTo(own); });
  mainWaits_ = false;
  for (Entry& entry : entries_) {
    if (entry.job.get() == own) break;
    entry.job->output.Release();
    if (entry.job->failure) break;
  }
  if (own) own->output.Release();
}

bool cWorkerPool::DoneUpTo(const cFileJob* own) const {
  for (const Entry& entry : entries_) {
    if (entry.job.get() == own) return true;
    if (!entry.done) return false;
    // Serially the run would have ended with that file's exception; no file after it is taken.
    if (entry.job->failure) return true;
  }
  return true;
}

void cWorkerPool::AwaitPublish(std::unique_lock<std::mutex>& lock) {
  uint64_t seen = changes_.load(std::memory_order_relaxed);
  lock.unlock();
  auto end = std::chrono::steady_clock::now() + kAwaitBeforeSleeping;
  bool more = false;
  for (int i = 1; !more; ++i) {
    more = changes_.load(std::memory_order_relaxed) != seen;
    if (i % 64 == 0 && std::chrono::steady_clock::now() >= end) break;
  }
  lock.lock();
}

void cWorkerPool::MakeRoom() {
  Drain();
  std::unique_lock<std::mutex> lock(mutex_);
  allowed_ = std::max(1, allowed_ / 2);
  wakesUnderWay_ = sleeping_;
  workReady_.notify_all();
}

void cWorkerPool::WorkerLoop(int index) {
  cThreadFaultGuard faultGuard;
  cMarkupFilter engine;
  engine.CopyOptions(model_);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    Lane* lane = nullptr;
    Entry* entry = nullptr;
    bool lookedOut = false;
    while (!stopping_ && index < allowed_ && (entry = TakeNext(lane)) == nullptr) {
      // Whatever came meanwhile (a batch, the end) is seen again before it sleeps.
      if (!lookedOut) {
        lookedOut = true;
        AwaitPublish(lock);
        continue;
      }
      // Nothing is held open while it waits: another thread may need it.
      ReleaseThreadHandles();
      ++sleeping_;
      workReady_.wait(lock);
      --sleeping_;
      if (wakesUnderWay_ > 0) --wakesUnderWay_;
      lookedOut = false;
    }
    if (!entry) {
      // The pool stops, or goes on with fewer workers than this one's number.
      ReleaseThreadHandles();
      return;
    }
    cFileJob& job = *entry->job;
    // More files to take: the next sleeping worker wakes, so that the main thread need not.
    bool wake = ClaimWake();
    lock.unlock();
    if (wake) workReady_.notify_one();
    job.besideOthers = true;
    HoldThreadOutput(&job.output);
    ContinueExceptionCount(job.exceptionCount);
    tJob = &job;
    try {
      work_.WorkOnFile(job, engine);
    } catch (...) {
      job.failure = std::current_exception();
    }
    tJob = nullptr;
    HoldThreadOutput(nullptr);
    lock.lock();
    --lane->busy;
    --busy_;
    // Still in place: only done files leave the front, and handing over more keeps references.
    MarkDone(*entry);
  }
}
