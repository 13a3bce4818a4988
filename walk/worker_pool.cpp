// The worker threads of a parallel walk and the main thread's hand-over of files to them.
#include "walk/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <utility>

#include "markup/markup_filter.h"
#include "platform/fault_handler.h"
#include "platform/thread_handles.h"
#include "support/exception.h"
#include "support/held_output.h"

namespace {

// The pool of the walk under way, for the fault handler; null when none runs.
std::atomic<cWorkerPool*> gRunningPool{nullptr};
// The file this worker thread is working on, for the fault handler; null outside a file and on
// the main thread.
thread_local cFileJob* tJob = nullptr;

}  // namespace

cWorkerPool::cWorkerPool(int workers, const cMarkupFilter& model, cFileWork& work,
                         FILE* gathered)
    : model_(model),
      work_(work),
      mainThread_(std::this_thread::get_id()),
      workerCount_(std::max(1, workers)),
      scheduler_(workerCount_),
      finisher_(scheduler_, work, model, gathered) {
  // A quarter of the limit: the workers still have three quarters to go on with meanwhile.
  frontWanted_ = std::max<size_t>(1, scheduler_.Limit() / 4);
  gRunningPool = this;
  SetOutputBeforeFault(&cWorkerPool::WriteOutForFault);
}

cWorkerPool::~cWorkerPool() {
  SetOutputBeforeFault(nullptr);
  gRunningPool = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    scheduler_.Close();
  }
  for (std::thread& thread : threads_) thread.join();
}

void cWorkerPool::Submit(std::unique_ptr<cFileJob> job, bool needsWork) {
  if (!needsWork && scheduler_.Unfinished() == 0) {
    // Nothing before it is under way: it is finished at once, as a serial run would.
    finisher_.Finish(*job);
    return;
  }
  cMirrorOverlaps::Hashes hashes;
  if (needsWork && scheduler_.MayOverlap(*job, hashes)) WaitForOverlaps(*job);
  if (!scheduler_.Add(std::move(job), needsWork, std::move(hashes)) && !scheduler_.Crowded())
    return;
  std::unique_lock<std::mutex> lock(mutex_);
  Publish(lock);
  for (;;) {
    finisher_.FinishDone(lock);
    bool holding = cFileScheduler::HoldsMuch();
    if (!scheduler_.Ending() && !scheduler_.Crowded() && !holding) return;
    finisher_.WaitForFront(lock, scheduler_.Ending() || holding ? 1 : frontWanted_);
  }
}

void cWorkerPool::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  Publish(lock);
  // NOTE: after a fault, waits for the end of the process, which the report brings.
  while (!finisher_.Abandoned() && !scheduler_.Visible().empty()) {
    finisher_.FinishDone(lock);
    if (!scheduler_.Visible().empty()) finisher_.WaitForFront(lock, scheduler_.Visible().size());
  }
}

void cWorkerPool::MakeRoom() {
  Drain();
  std::unique_lock<std::mutex> lock(mutex_);
  scheduler_.HalveWorkers();
  scheduler_.WakeAll();
}

void cWorkerPool::Publish(std::unique_lock<std::mutex>& lock) {
  if (scheduler_.BatchEmpty()) return;
  // The workers start with the first file for them: a walk whose files are all settled on the
  // main thread (an /U pass with nothing to do) starts none.
  if (threads_.empty()) {
    threads_.reserve(static_cast<size_t>(workerCount_));
    for (int i = 0; i < workerCount_; ++i)
      threads_.emplace_back(&cWorkerPool::WorkerLoop, this, i);
  }
  scheduler_.Publish();
  scheduler_.WakeOne(lock);
}

void cWorkerPool::WaitForOverlaps(const cFileJob& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  Publish(lock);
  for (;;) {
    finisher_.FinishDone(lock);
    // After a file ended the run nothing more is handed over: the files before it end, then it
    // is rethrown.
    if (scheduler_.Ending() || !OverlapsOneUnfinished(job)) return;
    finisher_.WaitForFront(lock, 1);
  }
}

bool cWorkerPool::OverlapsOneUnfinished(const cFileJob& job) const {
  for (const cFileScheduler::Entry& entry : scheduler_.Visible()) {
    if (!entry.settled && MirrorsOverlap(entry.job->mirrorKey, job.mirrorKey)) return true;
  }
  return false;
}

void cWorkerPool::WriteOutForFault() {
  if (cWorkerPool* pool = gRunningPool) pool->WriteOutBefore(tJob);
}

void cWorkerPool::WriteOutBefore(cFileJob* own) {
  std::unique_lock<std::mutex> lock(mutex_);
  bool onMain = std::this_thread::get_id() == mainThread_;
  if (!finisher_.BeginFault(onMain)) return;
  if (onMain) {
    // Every file handed over comes before the fault, as serially: the workers go on with them.
    Publish(lock);
    scheduler_.Flush(UINT64_MAX);
  } else {
    // The files before it are still taken, for their lines to come before the report.
    scheduler_.Flush(scheduler_.NumberOf(own));
  }
  scheduler_.WakeAll();
  finisher_.WriteOutBefore(own, lock);
}

void cWorkerPool::WorkerLoop(int index) {
  cThreadFaultGuard faultGuard;
  cMarkupFilter engine;
  engine.CopyOptions(model_);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    cFileScheduler::Lane* lane = nullptr;
    cFileScheduler::Entry* entry = nullptr;
    while (scheduler_.MayTake(index) && (entry = scheduler_.TakeNext(lane)) == nullptr) {
      // Nothing is held open while it waits: another thread may need it.
      ReleaseThreadHandles();
      scheduler_.Sleep(lock);
    }
    if (!entry) {
      // The pool stops, or goes on with fewer workers than this one's number.
      ReleaseThreadHandles();
      return;
    }
    cFileJob& job = *entry->job;
    // More files to take: the next sleeping worker wakes, so that the main thread need not.
    bool wake = scheduler_.ClaimWake();
    lock.unlock();
    if (wake) scheduler_.NotifyOne();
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
    // Still in place: only done files leave the front, and handing over more keeps references.
    scheduler_.Done(*entry, *lane);
    finisher_.NoteDone();
  }
}
