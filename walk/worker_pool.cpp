// The worker threads of a parallel walk and the main thread's finishing of files in walk order.
#include "walk/worker_pool.h"

#include <utility>

#include "markup/markup_filter.h"
#include "support/exception.h"

namespace {

// Files under way or waiting per worker: enough to keep every worker busy while the main thread
// writes lines, few enough that held lines stay small.
constexpr size_t kFilesPerWorker = 8;

}  // namespace

cWorkerPool::cWorkerPool(int workers, const cMarkupFilter& model, cFileWork& work)
    : work_(work), model_(model) {
  mainEngine_.CopyOptions(model);
  if (workers < 1) workers = 1;
  limit_ = kFilesPerWorker * static_cast<size_t>(workers);
  threads_.reserve(static_cast<size_t>(workers));
  for (int i = 0; i < workers; ++i) threads_.emplace_back(&cWorkerPool::WorkerLoop, this, i);
}

cWorkerPool::~cWorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  workReady_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void cWorkerPool::Submit(std::unique_ptr<cFileJob> job) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    FinishDone(lock);
    // After a failure nothing more is handed over: the files before it end, then it is rethrown.
    if (!failed_ && entries_.size() < limit_ && !OverlapsOneUnderWay(*job)) break;
    workDone_.wait(lock);
  }
  entries_.push_back({std::move(job), false});
  lock.unlock();
  workReady_.notify_one();
}

void cWorkerPool::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!abandoned_ && !entries_.empty()) {
    FinishDone(lock);
    if (!entries_.empty()) workDone_.wait(lock);
  }
}

void cWorkerPool::FinishDone(std::unique_lock<std::mutex>& lock) {
  while (!abandoned_ && !entries_.empty() && entries_.front().done) {
    std::unique_ptr<cFileJob> job = std::move(entries_.front().job);
    entries_.pop_front();
    --taken_;
    if (job->failed && !job->failure) RetryAlone(*job, lock);
    if (job->failure) failed_ = abandoned_ = true;
    lock.unlock();
    // Relocked also when the file's exception leaves, for the caller's lock to release.
    struct cRelock {
      std::unique_lock<std::mutex>& lock;
      ~cRelock() { lock.lock(); }
    } relock{lock};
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

void cWorkerPool::WorkerLoop(int) {
  cMarkupFilter engine;
  engine.CopyOptions(model_);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    workReady_.wait(lock, [this] {
      return stopping_ || (!failed_ && !paused_ && taken_ < entries_.size());
    });
    if (stopping_) return;
    Entry& entry = entries_[taken_++];
    cFileJob& job = *entry.job;
    lock.unlock();
    HoldThreadOutput(&job.output);
    ContinueExceptionCount(job.exceptionCount);
    try {
      work_.WorkOnFile(job, engine);
    } catch (...) {
      job.failure = std::current_exception();
    }
    HoldThreadOutput(nullptr);
    lock.lock();
    // Still in place: only done files leave the front, and handing over more keeps references.
    entry.done = true;
    if (job.failure) failed_ = true;
    workDone_.notify_all();
  }
}
