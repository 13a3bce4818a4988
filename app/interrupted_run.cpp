// The end of an interrupted run, or of one whose output lost its reader. The run's threads go on
// meanwhile, but no temporary can be made or moved any more, so nothing is written into the
// output tree after this. The console is written only without waiting: a writer blocked on it
// holds its stream, and the run must end at once all the same.
#include "app/interrupted_run.h"

#include <cstdio>

#include "app/run_log.h"
#include "platform/interrupt_handler.h"
#include "walk/temporary_files.h"

void EndInterruptedRun() {
  RemoveTemporariesForGood();
  const char kMessage[] = "Run interrupted\n";
  WriteErrorWithoutWaiting(kMessage);
  if (RunLog && RunLog != stdout) {
    EndRunLogLine();
    fputs(kMessage, RunLog);
    fflush(RunLog);
  }
}
