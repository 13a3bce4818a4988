// The schedule of a parallel walk's files: batches, lanes, wake-ups and the choice of the next
// file for a worker.
#include "walk/file_scheduler.h"

#include <algorithm>
#include <utility>

#include "support/held_output.h"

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
// Bytes of files waiting for which another worker is woken, however few the files: about a
// millisecond of cleaning, many times what the wake-up costs.
constexpr uint64_t kBytesWorthAWake = 128 * 1024;
// Workers in one lane before the next worker goes on to a later lane.
constexpr int kWorkersPerLane = 1;

// The size of the file that job is for.
uint64_t SizeOf(const cFileJob& job) {
  return (static_cast<uint64_t>(job.entry.nFileSizeHigh) << 32) | job.entry.nFileSizeLow;
}

}  // namespace

cFileScheduler::cFileScheduler(int workers) {
  allowed_ = workers;
  limit_ = std::min(kMostFilesUnderWay, kFilesPerWorker * static_cast<size_t>(workers));
  nearFront_ = kFilesPerWorkerWhenHolding * static_cast<size_t>(workers);
  batchSize_ = std::min(kMostFilesPerBatch, 2 * static_cast<size_t>(workers));
  batch_.reserve(batchSize_);
}

bool cFileScheduler::HoldsMuch() { return HeldOutputBytes() > kMostHeldBytes; }

bool cFileScheduler::MayOverlap(const cFileJob& job, cMirrorOverlaps::Hashes& hashes) const {
  cMirrorOverlaps::HashKey(job.mirrorKey, hashes);
  return overlaps_.MayOverlap(hashes);
}

bool cFileScheduler::Add(std::unique_ptr<cFileJob> job, bool needsWork,
                         cMirrorOverlaps::Hashes hashes) {
  if (needsWork) {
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
  return batch_.size() >= batchSize_;
}

void cFileScheduler::Publish() {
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
  while (doneFront_ < entries_.size() && entries_[doneFront_].done) ++doneFront_;
}

cFileScheduler::Entry cFileScheduler::PopFront() {
  Entry entry = std::move(entries_.front());
  if (!entry.settled) overlaps_.Remove(entry.hashes);
  entries_.pop_front();
  --unfinished_;
  --doneFront_;  // the front was done, so it was counted
  return entry;
}

void cFileScheduler::EndAt(uint64_t number) { end_ = std::min(end_, number); }

uint64_t cFileScheduler::NumberOf(const cFileJob* job) const {
  for (const Entry& entry : entries_) {
    if (entry.job.get() == job) return entry.number;
  }
  return UINT64_MAX;
}

cFileScheduler::Entry* cFileScheduler::TakeNext(Lane*& lane) {
  if (state_ == State::kPaused || entries_.empty()) return nullptr;
  // Lanes whose files were all taken and that no worker is in are done with.
  while (lanes_.size() > 1 && lanes_.front().next >= lanes_.front().end &&
         lanes_.front().busy == 0)
    lanes_.pop_front();
  uint64_t first = entries_.front().number;
  // While a fault is reported nothing is finished any more: held lines cannot go down.
  bool holding = state_ == State::kTaking && HoldsMuch();
  uint64_t end = holding ? std::min(end_, first + nearFront_) : end_;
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

void cFileScheduler::Done(Entry& entry, Lane& lane) {
  --lane.busy;
  --busy_;
  entry.done = true;
  size_t index = static_cast<size_t>(entry.number - entries_.front().number);
  if (index == doneFront_) {
    while (doneFront_ < entries_.size() && entries_[doneFront_].done) ++doneFront_;
  }
  // The files before it are still done, as serially; none after it is begun.
  if (entry.job->failure) EndAt(entry.number);
}

bool cFileScheduler::ClaimWake() {
  if (state_ == State::kPaused || untaken_ == 0 || sleeping_ <= wakesUnderWay_) return false;
  // Another worker only for more than a batch of small files (or a wake's worth of bytes) for
  // each worker awake, busy or not: a busy worker is free again within a small file's work, and
  // takes the next sooner than one woken for it, whose wake-up and lock cost more than the file.
  int awake = allowed_ - sleeping_ + wakesUnderWay_;
  if (awake > 0) {
    size_t each = static_cast<size_t>(awake);
    if (untaken_ <= batchSize_ * each && untakenBytes_ < kBytesWorthAWake * each) return false;
  }
  ++wakesUnderWay_;
  return true;
}

void cFileScheduler::WakeOne(std::unique_lock<std::mutex>& lock) {
  if (!ClaimWake()) return;
  lock.unlock();
  workReady_.notify_one();
  lock.lock();
}

void cFileScheduler::WakeAll() {
  wakesUnderWay_ = sleeping_;
  workReady_.notify_all();
}

void cFileScheduler::Sleep(std::unique_lock<std::mutex>& lock) {
  ++sleeping_;
  workReady_.wait(lock);
  --sleeping_;
  if (wakesUnderWay_ > 0) --wakesUnderWay_;
}

void cFileScheduler::HalveWorkers() { allowed_ = std::max(1, allowed_ / 2); }

void cFileScheduler::Pause() {
  if (state_ == State::kTaking) state_ = State::kPaused;
}

void cFileScheduler::Resume() {
  if (state_ == State::kPaused) state_ = State::kTaking;
  WakeAll();
}

void cFileScheduler::Flush(uint64_t end) {
  EndAt(end);
  if (state_ == State::kTaking) state_ = State::kFlushing;
}

void cFileScheduler::Close() {
  state_ = State::kClosed;
  WakeAll();
}
