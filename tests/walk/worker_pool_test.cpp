// The worker pool: files finish in the order handed over whatever order the workers end them in,
// their held lines come out in that order, an exception ends the walk at its file's turn with
// nothing after it, and files whose mirrors overlap are never worked on at the same time.
#include "walk/worker_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "markup/markup_filter.h"
#include "support/exception.h"
#include "support/raise.h"

namespace {

// A temporary stream whose bytes the test reads back.
std::string TextOf(FILE* file) {
  fflush(file);
  long end = ftell(file);
  std::string text(static_cast<size_t>(end), '\0');
  rewind(file);
  text.resize(fread(&text[0], 1, text.size(), file));
  return text;
}

// The held line of a file named "wide...": its name, a blank and this.
std::string WideLine() { return std::string(512 * 1024, 'w'); }

// Work that writes the file's name as its one held line, after a pause that its name sets so
// that workers end files out of order. A file named "throw" raises after writing its line.
class cRecordingWork : public cFileWork {
 public:
  explicit cRecordingWork(FILE* log) : log_(log), main_(std::this_thread::get_id()) {}

  void WorkOnFile(cFileJob& job, cMarkupFilter&) override {
    bool alone = Enter(job.mirrorKey);
    std::string name = job.name.Str();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      started.push_back(name);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(name.size() % 3 * 300));
    // A file that needs the disk to itself, as a large one on a nearly full disk does.
    if (name == "fault") {
      // As the fault handler does before it reports and ends the process.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      PrintText(log_, "fault\n");
      WriteOutBeforeFault();
      PrintText(log_, "report\n");
      faultReported = true;
    } else if (name.compare(0, 4, "wide") == 0) {
      // Lines enough that the files under way hold more than the pool lets them.
      PrintText(log_, "%s %s\n", name.c_str(), WideLine().c_str());
    } else if (name == "crowd-throw" && std::this_thread::get_id() != main_) {
      // Fails on every worker; done again alone on the main thread, it raises.
      job.failed = true;
      PrintText(log_, "%s failed\n", name.c_str());
    } else if (name.compare(0, 5, "crowd") == 0 && !alone) {
      job.failed = true;
      PrintText(log_, "%s failed\n", name.c_str());
    } else {
      PrintText(log_, "%s\n", name.c_str());
    }
    Leave(job.mirrorKey);
    if (name == "throw" || (name == "crowd-throw" && !job.failed)) RaiseRuntimeError(SourceLocation{"M0000000000", 1}, "%s", "stop");
  }
  void FinishFile(cFileJob& job) override { finished.push_back(job.name.Str()); }

  std::vector<std::string> finished;  // names in the order finished, on the main thread
  std::vector<std::string> started;   // names in the order their work began, retries too
  bool overlapSeen = false;           // two overlapping mirrors were worked on at once
  std::atomic<bool> faultReported{false};  // the file named "fault" has written its report

 private:
  // Notes the file as being worked on; true when no other file is.
  bool Enter(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& other : active_)
      if (MirrorsOverlap(key, other)) overlapSeen = true;
    active_.push_back(key);
    return active_.size() == 1;
  }
  void Leave(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < active_.size(); ++i) {
      if (active_[i] == key) {
        active_.erase(active_.begin() + static_cast<long>(i));
        break;
      }
    }
  }

  FILE* log_;                        // where the held lines go
  std::thread::id main_;             // the thread that made the work, and the pool
  std::mutex mutex_;                 // guards active_ and overlapSeen
  std::vector<std::string> active_;  // mirror keys being worked on
};

// text with a-z made A-Z: the same mirror key.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::unique_ptr<cFileJob> Job(const std::string& name, const std::string& destination) {
  std::unique_ptr<cFileJob> job(new cFileJob);
  job->name.Assign(name.c_str());
  job->mirrorKey = MirrorKey(destination.c_str());
  job->exceptionCount = ExceptionObjectCount();
  return job;
}

// Hands job over for a worker, as the walker does.
void Hand(cWorkerPool& pool, std::unique_ptr<cFileJob> job) { pool.Submit(std::move(job), true); }

// Run with every file in one destination directory, and with ten files to a directory, so that
// workers spread over the directories and take files out of walk order.
class WorkerPool : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { log = tmpfile(); }
  void TearDown() override { fclose(log); }

  // The destination of the i-th file of the walk.
  std::string Destination(int i) const {
    std::string directory = GetParam() ? "out\\p" + std::to_string(i / GetParam()) : "out";
    return directory + "\\d" + std::to_string(i);
  }

  FILE* log = nullptr;    // the held lines' stream
  cMarkupFilter engine;  // the model of the workers' engines
};

TEST_P(WorkerPool, FilesFinishAndWriteTheirLinesInTheOrderHandedOver) {
  cRecordingWork work(log);
  std::vector<std::string> names;
  std::string expected;
  {
    cWorkerPool pool(8, engine, work);
    for (int i = 0; i < 300; ++i) {
      names.push_back("f" + std::to_string(i * 7 % 1000));
      expected += names.back() + "\n";
      std::unique_ptr<cFileJob> job = Job(names.back(), Destination(i));
      if (i % 4 == 0) {
        // Settled on the main thread, as an up-to-date file is: its line is held already.
        std::string line = names.back() + "\n";
        job->output.Append(log, line.data(), line.size(), false);
        pool.Submit(std::move(job), false);
      } else {
        Hand(pool, std::move(job));
      }
    }
    pool.Drain();
  }
  EXPECT_EQ(work.finished, names);
  EXPECT_EQ(TextOf(log), expected);
}

TEST_P(WorkerPool, ExceptionEndsTheWalkAtItsFileWithNothingAfterIt) {
  cRecordingWork work(log);
  std::string expected;
  uint32_t number = 0;
  {
    cWorkerPool pool(8, engine, work);
    try {
      for (int i = 0; i < 200; ++i) {
        std::string name = i == 40 ? "throw" : "f" + std::to_string(i);
        if (i <= 40) expected += name + "\n";
        Hand(pool, Job(name, Destination(i)));
      }
      pool.Drain();
      ADD_FAILURE() << "no exception";
    } catch (const cExRuntime& error) {
      number = error.Number();
    }
    pool.Drain();  // after the rethrow it writes nothing more
  }
  EXPECT_EQ(TextOf(log), expected);
  ASSERT_EQ(work.finished.size(), 40u);
  EXPECT_EQ(work.finished.back(), "f39");
  // Numbered as the first object of the main thread would be in a serial run.
  EXPECT_EQ(number, ExceptionObjectCount() + 1);
}

// A file done again alone that raises ends the walk there, as serially: once its second try has
// begun no other file is, and nothing after it is written.
TEST_P(WorkerPool, FileDoneAgainThatRaisesEndsTheWalkThere) {
  cRecordingWork work(log);
  std::string expected;
  {
    cWorkerPool pool(8, engine, work);
    try {
      for (int i = 0; i < 200; ++i) {
        // Slow ones (their names' length), so that many are left to take at the second try.
        std::string name = i == 40 ? "crowd-throw" : "slower" + std::to_string(i);
        while (name.size() % 3 != 2) name.insert(6, "-");
        if (i <= 40) expected += name + "\n";
        Hand(pool, Job(name, Destination(i)));
        // A walk slower than the workers: each batch handed over finds the front done.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      pool.Drain();
      ADD_FAILURE() << "no exception";
    } catch (const cExRuntime&) {
    }
    pool.Drain();
    // Time for the workers to take any file they were let take before the pool stops.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  EXPECT_EQ(TextOf(log), expected);
  ASSERT_FALSE(work.started.empty());
  EXPECT_EQ(work.started.back(), "crowd-throw");
  EXPECT_EQ(work.finished.size(), 40u);
}

TEST_P(WorkerPool, FilesWhoseMirrorsOverlapAreNeverWorkedOnTogether) {
  cRecordingWork work(log);
  std::string expected;
  {
    cWorkerPool pool(8, engine, work);
    // The same destination again and again, and a file standing where a directory must be.
    const char* const destinations[] = {"out\\a.htm", "out\\A.HTM", "out/a.htm", "out\\a",
                                        "out\\a\\b.htm", "out\\c.htm"};
    for (int i = 0; i < 120; ++i) {
      std::string name = "f" + std::to_string(i);
      expected += name + "\n";
      Hand(pool, Job(name, destinations[i % 6]));
    }
    pool.Drain();
  }
  EXPECT_FALSE(work.overlapSeen);
  EXPECT_EQ(TextOf(log), expected);
}

TEST_P(WorkerPool, FileThatFailedBesideOthersIsDoneAgainAloneAtItsTurn) {
  cRecordingWork work(log);
  std::vector<std::string> names;
  std::string expected;
  {
    cWorkerPool pool(8, engine, work);
    for (int i = 0; i < 100; ++i) {
      names.push_back((i % 10 == 5 ? "crowd" : "f") + std::to_string(i));
      expected += names.back() + "\n";
      Hand(pool, Job(names.back(), Destination(i)));
    }
    pool.Drain();
  }
  EXPECT_EQ(work.finished, names);
  EXPECT_EQ(TextOf(log), expected);
}

// Files that hold much output are still all finished, in order, while workers keep to the front.
TEST_P(WorkerPool, FilesHoldingMuchOutputFinishInOrder) {
  cRecordingWork work(log);
  std::vector<std::string> names;
  std::string expected;
  {
    cWorkerPool pool(8, engine, work);
    for (int i = 0; i < 60; ++i) {
      names.push_back("wide" + std::to_string(i));
      expected += names.back() + " " + WideLine() + "\n";
      Hand(pool, Job(names.back(), Destination(i)));
    }
    pool.Drain();
  }
  EXPECT_EQ(work.finished, names);
  EXPECT_TRUE(TextOf(log) == expected);
  EXPECT_EQ(HeldOutputBytes(), 0u);
}

// A file that failed beside others is done again at its turn; one after it with the same
// destination must see what that second try left, so it waits for it.
TEST_P(WorkerPool, FileAfterOneDoneAgainWithTheSameDestinationWaitsForIt) {
  cRecordingWork work(log);
  std::vector<std::string> names;
  {
    cWorkerPool pool(8, engine, work);
    for (int i = 0; i < 60; ++i) {
      names.push_back((i == 30 ? "crowd" : "slower") + std::to_string(i));
      Hand(pool, Job(names.back(), i == 31 ? Upper(Destination(30)) : Destination(i)));
    }
    pool.Drain();
  }
  EXPECT_EQ(work.finished, names);
  auto last = [&](const std::string& name) {
    return std::find(work.started.rbegin(), work.started.rend(), name) - work.started.rbegin();
  };
  // Counted from the end: the retry of crowd30 began before slower31 did.
  EXPECT_GT(last("crowd30"), last("slower31"));
}

TEST_P(WorkerPool, FaultIsReportedAfterTheLinesOfTheFilesBeforeItAndNothingElse) {
  cRecordingWork work(log);
  std::string expected;
  {
    cWorkerPool pool(4, engine, work);
    for (int i = 0; i < 30; ++i) {
      std::string name = i == 20 ? "fault" : "slower" + std::to_string(i);
      if (i < 20) expected += name + "\n";
      Hand(pool, Job(name, Destination(i)));
    }
    while (!work.faultReported) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the others end their files
  }
  EXPECT_EQ(TextOf(log), expected + "fault\nreport\n");
}

// A fault of the walk itself comes after every file handed over, as serially: the workers end
// them all, however much they hold, and their lines come before the report.
TEST_P(WorkerPool, FaultOfTheWalkIsReportedAfterEveryFileHandedOver) {
  cRecordingWork work(log);
  std::string expected;
  {
    cWorkerPool pool(4, engine, work);
    for (int i = 0; i < 100; ++i) {
      // Slow ones (their names' length), so that many are under way when the fault comes.
      std::string name = "wide" + std::to_string(i);
      while (name.size() % 3 != 2) name.insert(4, "-");
      expected += name + " " + WideLine() + "\n";
      Hand(pool, Job(name, Destination(i)));
    }
    // As the fault handler does on the main thread before it reports and ends the process.
    WriteOutBeforeFault();
    PrintText(log, "report\n");
  }
  EXPECT_TRUE(TextOf(log) == expected + "report\n");
}

INSTANTIATE_TEST_SUITE_P(Layouts, WorkerPool, ::testing::Values(0, 10));

}  // namespace
