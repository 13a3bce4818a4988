// The run log ".qlet.log", the run-wide counters and the size-change lines. Other modules only
// write lines to RunLog; this module opens it and formats the size figures.
#pragma once

#include <cstdint>
#include <cstdio>

// The run log stream: null until the first input path, standard output when the file cannot be
// created. Never closed explicitly; process exit flushes it.
extern FILE* RunLog;
// Files that matched a walk's pattern, excluded ones included.
extern int FilesSeen;
// Files cleaned or copied without error.
extern int FilesProcessed;
// Sum of the source sizes of the processed files.
extern uint64_t TotalOriginalBytes;
// Sum of the result sizes of the processed files.
extern uint64_t TotalResultBytes;
// Files that could not be processed: their destination directory could not be made, their
// destination could not be replaced, or their clean or copy failed. Any makes the exit code 3.
extern unsigned FilesFailed;
// Set when something of the run failed that is no one file's, such as an input path that names
// nothing. Makes the exit code 3 as a failed file does.
extern bool RunFailed;

// Opens ".qlet.log" in the current directory (replacing an older one), writes its header with
// the arguments argv[1..argc-1] and makes it the engine's report stream. Does nothing when the
// run log is already open. When the file cannot be created, one perror line goes to standard
// error and RunLog becomes standard output.
void OpenRunLog(int argc, char** argv);

// Writes one unfinished size-change line (WriteSizeChange) to standard output and one to the run
// log; the caller finishes both lines.
void ReportSizeChange(uint64_t sourceSize, uint64_t resultSize);

// Notes a failure of the run that is no one file's; the run goes on, and ends with exit code 3.
void MarkRunFailed();
// Flushes the run log at the end of the run. When any of it could not be written (a full disk),
// says so once on the console and marks the run failed. Nothing for a run log on the console.
void FinishRunLog();

// Flushes the run log and, when its last line is unfinished (a line that an interruption cut),
// ends that line, so that what is written next stands on a line of its own. Nothing for a run
// log that is not open or fell back to standard output.
void EndRunLogLine();

// True when a file or anything else of the run failed.
bool RunHadFailures();

// Where the user can read the run log: its file name, or "the run log above" when it fell back
// to standard output.
const char* RunLogWhereabouts();
