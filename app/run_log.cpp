// The run log's opening and header, and the size-change lines of the summary's totals.
#include "app/run_log.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "markup/markup_engine.h"
#include "platform/text_file.h"
#include "support/product.h"
#include "walk/size_change.h"

FILE* RunLog = nullptr;
int FilesSeen = 0;
int FilesProcessed = 0;
uint64_t TotalOriginalBytes = 0;
uint64_t TotalResultBytes = 0;
unsigned FilesFailed = 0;
bool RunFailed = false;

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
    // Standing in for the file keeps RunLog non-null, so later calls return at once and the
    // summary can write to it unchecked.
    RunLog = stdout;
  }
  WriteHeader(RunLog, argc, argv);
  // Comes after the fallback, so that the engine reports to whichever stream was chosen.
  gMarkupFilter.SetReportStream(RunLog);
}

void ReportSizeChange(uint64_t sourceSize, uint64_t resultSize) {
  WriteSizeChange(stdout, RunLog, sourceSize, resultSize);
}

void MarkRunFailed() { RunFailed = true; }

void FinishRunLog() {
  if (!RunLog || RunLog == stdout) return;
  errno = 0;
  if (fflush(RunLog) == 0 && !ferror(RunLog)) return;
  int error = errno ? errno : EIO;
  fprintf(stderr, "Error: the run log %s could not be written completely: %s\n", kRunLogName,
          strerror(error));
  MarkRunFailed();
}

void EndRunLogLine() {
  if (!RunLog || RunLog == stdout) return;
  fflush(RunLog);
  // The file as written, read back: the last byte tells whether a line is open.
  FILE* written = fopen(kRunLogName, "rb");
  if (!written) return;
  bool open = fseek(written, -1, SEEK_END) == 0 && fgetc(written) != '\n';
  fclose(written);
  if (open) fputs("\n", RunLog);
}

bool RunHadFailures() { return FilesFailed > 0 || RunFailed; }

const char* RunLogWhereabouts() { return RunLog == stdout ? "the run log above" : kRunLogName; }
