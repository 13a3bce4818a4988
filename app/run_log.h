// The run log ".qlet.log", the run-wide counters and the size-change lines.
#pragma once

#include <cstdio>

// The run log stream: null until the first input path, standard output when the file cannot be
// created. Never closed explicitly; process exit flushes it.
extern FILE* RunLog;
// Files that matched a walk's pattern, excluded ones included.
extern int FilesSeen;
// Files cleaned or copied without error.
extern int FilesProcessed;
// Sums of the low 32 bits of the source and result sizes of the processed files.
extern unsigned TotalOriginalBytes;
extern unsigned TotalResultBytes;

// Opens the run log and writes its header; does nothing when it is already open.
void OpenRunLog(int argc, char** argv);

// Writes one unfinished size-change line to standard output and one to the run log.
void ReportSizeChange(unsigned sourceSize, unsigned resultSize);

// The size of the named file, or 0 when it cannot be opened.
unsigned QueryFileSize(const char* path);
