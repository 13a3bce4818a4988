// The worker threads of a parallel walk and the main thread's finishing of files in walk order.
#include "walk/worker_pool.h"

#include <atomic>
#include <utility>

#include "markup/markup_filter.h"
#include "platform/fault_handler.h"
#include "support/exception.h"
#include "walk/replace_destination.h"

namespace {

// Files under way or waiting per worker: enough to keep every worker busy while the main thread
// writes lines, few enough that held lines stay small.
constexpr size_t kFilesPerWorker = 8;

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
  limit_ = kFilesPerWorker * static_cast<size_t>(workers);
  threads_.reserve(static_cast<size_t>(workers));
  for (int i = 0; i < workers; ++i) threads_.emplace_back(&cWorkerPool::WorkerLoop, this, i);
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

void cWorkerPool::WaitForOverlaps(const cFileJob& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    FinishDone(lock);
    // After a failure nothing more is handed over: the files before it end, then it is rethrown.
    if (!failed_ && !OverlapsOneUnderWay(job)) return;
    workDone_.wait(lock);
  }
}

void cWorkerPool::Submit(std::unique_ptr<cFileJob> job, bool needsWork) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    FinishDone(lock);
    if (!failed_ && entries_.size() < limit_) break;
    workDone_.wait(lock);
  }
  if (!needsWork && entries_.empty()) {
    // Nothing before it is under way: it is finished at once, as a serial run would.
    lock.unlock();
    Finish(*job);
    return;
  }
  entries_.push_back({std::move(job), !needsWork});
  lock.unlock();
  if (needsWork) workReady_.notify_one();
}

void cWorkerPool::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  // NOTE: after a fault, waits for the end of the process, which the report brings.
  while (!abandoned_ && !entries_.empty()) {
    FinishDone(lock);
    if (!entries_.empty()) workDone_.wait(lock);
  }
}

void cWorkerPool::FinishDone(std::unique_lock<std::mutex>& lock) {
  while (!abandoned_ && !faulted_ && !entries_.empty() && entries_.front().done) {
    std::unique_ptr<cFileJob> job = std::move(entries_.front().job);
    entries_.pop_front();
    if (taken_ > 0) --taken_;  // files are taken in order: the front one was, if any was
    if (job->failed && !job->failure) RetryAlone(*job, lock);
    if (job->failure) failed_ = abandoned_ = true;
    finishing_ = true;
    lock.unlock();
    // Relocked also when the file's exception leaves, for the caller's lock to release.
    struct cRelock {
      cWorkerPool& pool;
      std::unique_lock<std::mutex>& lock;
      ~cRelock() {
        lock.lock();
        pool.finishing_ = false;
        pool.workDone_.notify_all();
      }
    } relock{*this, lock};
    Finish(*job);
  }
}

void cWorkerPool::RetryAlone(cFileJob& job, std::unique_lock<std::mutex>& lock) {
  paused_ = true;
  workDone_.wait(lock, [this] { return NoneUnderWay(); });
  lock.unlock();
  job.ForgetWork();
  try {
    work_.WorkOnFile(job, mainEngine_);
  } catch (...) {
    job.failure = std::current_exception();
  }
  lock.lock();
  paused_ = false;
  workReady_.notify_all();
}

bool cWorkerPool::NoneUnderWay() const {
  for (size_t i = 0; i < taken_; ++i) {
    if (!entries_[i].done) return false;
  }
  return true;
}

void cWorkerPool::Finish(cFileJob& job) {
  job.output.Release();
  if (job.failure) std::rethrow_exception(job.failure);
  work_.FinishFile(job);
}

bool cWorkerPool::OverlapsOneUnderWay(const cFileJob& job) const {
  for (const Entry& entry : entries_) {
    if (!entry.done && MirrorsOverlap(entry.job->mirrorKey, job.mirrorKey)) return true;
  }
  return false;
}

void cWorkerPool::WriteOutForFault() {
  if (cWorkerPool* pool = gRunningPool) pool->WriteOutBefore(tJob);
}

void cWorkerPool::WriteOutBefore(cFileJob* own) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (faulted_) return;  // a fault while the first one is reported: it goes straight
  failed_ = faulted_ = true;
  // The main thread faulting while it writes a file's lines goes on from where it is.
  if (std::this_thread::get_id() == mainThread_ && finishing_) return;
  workDone_.wait(lock, [&] { return !finishing_ && DoneUpTo(own); });
  for (Entry& entry : entries_) {
    if (entry.job.get() == own) break;
    entry.job->output.Release();
  }
  if (own) own->output.Release();
}

bool cWorkerPool::DoneUpTo(const cFileJob* own) const {
  for (const Entry& entry : entries_) {
    if (entry.job.get() == own) return true;
    if (!entry.done) return false;
  }
  return true;
}

void cWorkerPool::WorkerLoop(int) {
  cThreadFaultGuard faultGuard;
  SetWorkingBesideOthers(true);
  cMarkupFilter engine;
  engine.CopyOptions(model_);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    workReady_.wait(lock, [this] {
      return stopping_ || (!failed_ && !paused_ && taken_ < entries_.size());
    });
    if (stopping_) return;
    Entry& entry = entries_[taken_++];
    if (entry.done) continue;  // settled on the main thread
    cFileJob& job = *entry.job;
    lock.unlock();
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
    // Still in place: only done files leave the front, and handing over more keeps references.
    entry.done = true;
    if (job.failure) failed_ = true;
    workDone_.notify_all();
  }
}
