// The per-input work of a run: walk one input path with the clean-and-copy walker.
#pragma once

// Walks one input path argument, cleaning HTML files and copying the others below
// OutputDirectory, and adds the walk's counts to the run's totals. The one place where the walk
// meets the run's globals. Returns false when the output directory cannot be used, which ends
// the run; exceptions pass through.
bool ProcessInputPath(const char* path);

// The workers of a walk: /J:n, or one per processor the process may use.
int WorkersOfRun();

class cProgressLine;
// The progress line that every later walk tells of its files (null: none); not owned.
void SetRunProgress(cProgressLine* progress);

class cRunReport;
// The report that every later input path and its files are added to (null: none); not owned.
void SetRunReport(cRunReport* report);

class cRunInputs;
// The input paths of the run, whose sources no walk may write over (null: each walk's own
// alone); not owned.
void SetRunInputs(cRunInputs* inputs);
