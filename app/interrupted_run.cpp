// The end of an interrupted run. The run's threads go on meanwhile, but no temporary can be made
// or moved any more, so nothing is written into the output tree after this.
#include "app/interrupted_run.h"

#include <cstdio>

#include "app/run_log.h"
#include "walk/temporary_files.h"

void EndInterruptedRun() {
  RemoveTemporariesForGood();
  const char kMessage[] = "Run interrupted\n";
  fputs(kMessage, stdout);
  fflush(stdout);
  if (RunLog && RunLog != stdout) {
    fputs(kMessage, RunLog);
    fflush(RunLog);
  }
}
