// What a parallel walk does with each file, as the worker pool calls it: the work, on any thread,
// and the finish, on the main thread in walk order.
#pragma once

#include "walk/file_job.h"

class cMarkupFilter;

class cFileWork {
 public:
  virtual ~cFileWork() {}
  // The decision and the work for job, with engine as the thread's cleaning engine.
  virtual void WorkOnFile(cFileJob& job, cMarkupFilter& engine) = 0;
  // Counts job, whose work is done and whose lines have been written, in walk order.
  virtual void FinishFile(cFileJob& job) = 0;
};
