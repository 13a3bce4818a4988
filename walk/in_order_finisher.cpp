// Finishing the files of a parallel walk in walk order, on the main thread.
#include "walk/in_order_finisher.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

cInOrderFinisher::cInOrderFinisher(cFileScheduler& scheduler, cFileWork& work,
                                   const cMarkupFilter& model, FILE* gathered)
    : scheduler_(scheduler), work_(work), gathered_(gathered) {
  retryEngine_.CopyOptions(model);
}

void cInOrderFinisher::Finish(cFileJob& job, bool more) {
  std::lock_guard<std::mutex> lines(linesGuard_);
  job.output.Release(&gathered_);
  if (!more || job.failure) WriteGathered();
  if (job.failure) std::rethrow_exception(job.failure);
  work_.FinishFile(job);
}

void cInOrderFinisher::FinishDone(std::unique_lock<std::mutex>& lock) {
  // Finished files can let files near the front be taken again (TakeNext): a sleeping worker is
  // woken for them, also when a file's exception leaves.
  struct cFrontMoved {
    cFileScheduler& scheduler;
    std::unique_lock<std::mutex>& lock;
    size_t before;
    ~cFrontMoved() {
      if (scheduler.Visible().size() != before) scheduler.WakeOne(lock);
    }
  } frontMoved{scheduler_, lock, scheduler_.Visible().size()};
  // Lines still gathered when the finishing stops go out, also when a file's exception leaves.
  struct cWriteGathered {
    cInOrderFinisher& finisher;
    ~cWriteGathered() {
      std::lock_guard<std::mutex> lines(finisher.linesGuard_);
      finisher.WriteGathered();
    }
  } writeGathered{*this};
  while (state_ == State::kWalking && scheduler_.FrontDone()) {
    cFileScheduler::Entry entry = scheduler_.PopFront();
    cFileJob& job = *entry.job;
    // The lines of a file with more done behind it wait to go out with theirs.
    bool more = scheduler_.FrontDone();
    // A file settled on the main thread failed for what the walk found, not for what the files
    // beside it took: doing it again would change nothing. Done again it writes straight, after
    // the lines of the files before it.
    if (job.failed && !job.failure && !entry.settled) {
      {
        std::lock_guard<std::mutex> lines(linesGuard_);
        WriteGathered();
      }
      RetryAlone(job, lock);
    }
    // Serially the run ends with a file's exception: nothing after it is begun or written.
    if (job.failure) scheduler_.EndAt(entry.number);
    // NOTE: a fault reported meanwhile keeps its state: its reporter waits to be woken.
    if (state_ == State::kWalking) state_ = job.failure ? State::kAbandoned : State::kFinishing;
    lock.unlock();
    // Relocked also when the file's exception leaves, for the caller's lock to release.
    struct cRelock {
      cInOrderFinisher& finisher;
      std::unique_lock<std::mutex>& lock;
      ~cRelock() {
        lock.lock();
        if (finisher.state_ == State::kFinishing) finisher.state_ = State::kWalking;
      }
    } relock{*this, lock};
    Finish(job, more);
  }
}

void cInOrderFinisher::RetryAlone(cFileJob& job, std::unique_lock<std::mutex>& lock) {
  state_ = State::kRetrying;
  scheduler_.Pause();
  workDone_.wait(lock, [this] { return scheduler_.Busy() == 0; });
  lock.unlock();
  job.ForgetWork();
  job.besideOthers = false;
  try {
    work_.WorkOnFile(job, retryEngine_);
  } catch (...) {
    job.failure = std::current_exception();
  }
  lock.lock();
  // Done alone, it worked: the files beside it took what it needed (file handles, say), so the
  // pool goes on with fewer at once. Workers beyond the number end, giving back what they held.
  if (!job.failed && !job.failure) scheduler_.HalveWorkers();
  scheduler_.Resume();
  if (state_ == State::kRetrying) state_ = State::kWalking;
}

void cInOrderFinisher::WaitForFront(std::unique_lock<std::mutex>& lock, size_t wanted) {
  // After a file ended the run only the front matters: that file is rethrown at its turn, and
  // the files after it may never be done.
  if (scheduler_.Ending()) wanted = 1;
  wanted_ = std::max<size_t>(1, std::min(wanted, scheduler_.Visible().size()));
  if (scheduler_.DoneAtFront() >= wanted_) return;
  if (state_ == State::kWalking) state_ = State::kWaiting;
  workDone_.wait(lock);
  if (state_ == State::kWaiting) state_ = State::kWalking;
}

void cInOrderFinisher::NoteDone() {
  bool wake = false;
  switch (state_) {
    case State::kWaiting:
      wake = scheduler_.DoneAtFront() >= wanted_ || scheduler_.Ending();
      break;
    case State::kRetrying:  // it waits for no worker to be working
    case State::kFaulted:   // the reporter waits, on any thread
      wake = true;
      break;
    default:
      break;
  }
  if (wake) workDone_.notify_all();
}

bool cInOrderFinisher::BeginFault(bool onMain) {
  State was = state_;
  if (was == State::kFaulted || was == State::kAbandoned) return false;
  state_ = State::kFaulted;
  // The main thread faulted while finishing a file: the lines gathered before it come first.
  // NOTE: it holds linesGuard_ there, and no other thread writes lines while it reports.
  if (onMain && was == State::kFinishing) WriteGathered();
  return !(onMain && (was == State::kFinishing || was == State::kRetrying));
}

void cInOrderFinisher::WriteOutBefore(cFileJob* own, std::unique_lock<std::mutex>& lock) {
  workDone_.wait(lock, [&] { return DoneUpTo(own); });
  // The main thread may still be writing the lines of a file before these.
  std::lock_guard<std::mutex> lines(linesGuard_);
  WriteGathered();
  for (const cFileScheduler::Entry& entry : scheduler_.Visible()) {
    if (entry.job.get() == own) break;
    entry.job->output.Release();
    if (entry.job->failure) break;
  }
  if (own) own->output.Release();
}

bool cInOrderFinisher::DoneUpTo(const cFileJob* own) const {
  for (const cFileScheduler::Entry& entry : scheduler_.Visible()) {
    if (entry.job.get() == own) return true;
    if (!entry.done) return false;
    // Serially the run would have ended with that file's exception; no file after it is taken.
    if (entry.job->failure) return true;
  }
  return true;
}
