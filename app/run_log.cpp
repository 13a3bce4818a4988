// Placeholder until the run log lands: the run log is standard output.
#include "app/run_log.h"

FILE* RunLog = nullptr;
int FilesSeen = 0;
int FilesProcessed = 0;
unsigned TotalOriginalBytes = 0;
unsigned TotalResultBytes = 0;

void OpenRunLog(int, char**) {
  if (!RunLog) RunLog = stdout;
}

void ReportSizeChange(unsigned, unsigned) {}

unsigned QueryFileSize(const char*) { return 0; }
