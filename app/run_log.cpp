// The run log's opening and header, and the size-change lines written for every processed file
// and for the totals of the summary.
#include "app/run_log.h"

#include <ctime>

#include "markup/markup_engine.h"
#include "support/product.h"
#include "platform/text_file.h"
#include "platform/win32_api.h"

FILE* RunLog = nullptr;
int FilesSeen = 0;
int FilesProcessed = 0;
unsigned TotalOriginalBytes = 0;
unsigned TotalResultBytes = 0;

namespace {

constexpr char kRunLogName[] = ".qlet.log";

void WriteHeader(FILE* log, int argc, char** argv) {
  time_t now = time(nullptr);
  // ctime's fixed 24-character text brings its own line break, so an empty line follows.
  fprintf(log, "%s\n%s\nHTML cleanup run performed on %s\n", kBanner, kCopyright, ctime(&now));
  fputs("Command line arguments: ", log);
  for (int i = 1; i < argc; ++i) fprintf(log, "%s ", argv[i]);
  fputs("\n", log);
}

}  // namespace

void OpenRunLog(int argc, char** argv) {
  if (RunLog) return;
  RunLog = OpenTextFile(kRunLogName, "wt");
  if (!RunLog) {
    perror(kRunLogName);
    RunLog = stdout;
  }
  WriteHeader(RunLog, argc, argv);
  gMarkupFilter.SetReportStream(RunLog);
}

void WriteSizeChange(FILE* console, FILE* log, unsigned sourceSize, unsigned resultSize) {
  bool grew = resultSize > sourceSize;
  unsigned long difference = grew ? resultSize - sourceSize : sourceSize - resultSize;
  // Relative to the source and rounded half up. NOTE: it may exceed 100, and for a tiny source
  // with a huge result it does not fit in 32 bits, so it is kept in 64.
  unsigned long long percent = 0;
  if (sourceSize != 0)
    percent = static_cast<unsigned long long>(difference * 100.0 / sourceSize + 0.5);
  char sign = grew ? '+' : '-';
  fprintf(console, "%8lu -> %8lu %c%8lu (%2llu%%)", static_cast<unsigned long>(sourceSize),
          static_cast<unsigned long>(resultSize), sign, difference, percent);
  fprintf(log, "\tOriginal: %8lu, cleaned: %8lu, diff: %c%6lu (%2llu%%)",
          static_cast<unsigned long>(sourceSize), static_cast<unsigned long>(resultSize), sign,
          difference, percent);
}

void ReportSizeChange(unsigned sourceSize, unsigned resultSize) {
  WriteSizeChange(stdout, RunLog, sourceSize, resultSize);
}

unsigned QueryFileSize(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  // Only the low part is read: sizes are 32-bit throughout the run's accounting.
  DWORD size = GetFileSize(file, nullptr);
  CloseHandle(file);
  return size;
}
