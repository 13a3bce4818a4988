// Hands the run's option state, engine, run log and totals to the walk of one input path.
#include "app/process_input_path.h"

#include <cstdio>

#include "app/options.h"
#include "app/run_log.h"
#include "app/run_report.h"
#include "app/switches_in_force.h"
#include "fs/win32_file_system.h"
#include "markup/markup_engine.h"
#include "platform/usable_processors.h"
#include "walk/disk_file_access.h"
#include "walk/dry_run_file_access.h"
#include "walk/run_inputs.h"
#include "walk/walk_input_path.h"
#include "walk/walk_settings.h"
#include "walk/written_destinations.h"

namespace {

// The run's progress line, or null.
cProgressLine* gRunProgress = nullptr;
// Every destination the run has written, across its input paths.
cWrittenDestinations gWrittenDestinations;
// The run's report, or null.
cRunReport* gRunReport = nullptr;
// The run's input paths, or null.
cRunInputs* gRunInputs = nullptr;

}  // namespace

int WorkersOfRun() {
  if (WorkerCount > 0) return WorkerCount;
  unsigned processors = UsableProcessorCount();
  return processors > kMaxWorkerCount ? kMaxWorkerCount : static_cast<int>(processors);
}

namespace {

// The settings of a walk, read from the run's globals at this moment; the walk reaches files
// through files and counts in totals.
WalkSettings CurrentWalkSettings(cFileAccess& files, RunTotals& totals) {
  WalkSettings settings;
  settings.outputDirectory = OutputDirectory;
  settings.recursive = RecurseSubdirectories;
  settings.updateOnly = UpdateOnly;
  settings.excludes = &ExcludePatterns;
  settings.dryRun = DryRun;
  settings.engine = &gMarkupFilter;
  settings.files = &files;
  settings.runLog = RunLog;
  settings.console = QuietRun ? nullptr : stdout;
  settings.errors = stderr;
  settings.totals = &totals;
  settings.workers = WorkersOfRun();
  settings.progress = gRunProgress;
  settings.written = &gWrittenDestinations;
  settings.record = gRunReport;
  settings.inputs = gRunInputs;
  return settings;
}

}  // namespace

void SetRunProgress(cProgressLine* progress) { gRunProgress = progress; }

void SetRunReport(cRunReport* report) { gRunReport = report; }

void SetRunInputs(cRunInputs* inputs) { gRunInputs = inputs; }

bool ProcessInputPath(const char* path) {
  RunTotals totals;
  cDiskFileAccess diskFiles;
  cDryRunFileAccess dryRunFiles;
  cFileAccess& files = DryRun ? static_cast<cFileAccess&>(dryRunFiles) : diskFiles;
  cWin32FileSystem fileSystem;
  if (gRunReport) gRunReport->BeginInput(path, SwitchesInForce(), DryRun);
  WalkInputPath(fileSystem, path, CurrentWalkSettings(files, totals));
  if (gRunReport && totals.pathsMissing > 0) gRunReport->PathMissing(path);
  FilesSeen += totals.filesSeen;
  FilesProcessed += totals.filesProcessed;
  TotalOriginalBytes += totals.originalBytes;
  TotalResultBytes += totals.resultBytes;
  FilesFailed += totals.filesFailed;
  if (totals.pathsMissing > 0) MarkRunFailed();
  return !totals.outputUnusable;
}
