// usrmain: walks the command line; switches take effect at once, so they apply to the input
// paths after them.
#include "app/run_driver.h"

#include <cstdio>

#include "app/long_options.h"
#include "app/options.h"
#include "app/process_input_path.h"
#include "app/run_log.h"
#include "platform/win32_api.h"
#include "support/product.h"

namespace {

void PrintBannerBlock() {
  printf("%s\n%s\n", kBanner, kCopyright);
  printf("Type %s /? for help. ", kProductName);
  printf("%s, mailto:%s\n\n", kWebAddress, kSupportEmail);
}

// Writes the same message to the console and to the run log (twice to the console when the
// run log fell back to standard output).
void WriteBoth(const char* message) {
  fputs(message, stdout);
  fputs(message, RunLog);
}

void WriteSummary() {
  fprintf(RunLog, "%d file(s) seen overall\n", FilesSeen);
  if (FilesProcessed > 0) {
    fprintf(RunLog, "%d file(s) cleaned:\n", FilesProcessed);
    ReportSizeChange(TotalOriginalBytes, TotalResultBytes);
    printf("  Total %d files\n", FilesProcessed);
    fputs("\n", RunLog);
  } else if (FilesSeen == 0) {
    WriteBoth("No matching files\n");
  } else if (UpdateOnly) {
    WriteBoth("No new or changed files\n");
  } else {
    WriteBoth("No files processed for some unknown reason\n");
  }
  if (FilesFailed > 0) {
    char line[128];
    snprintf(line, sizeof line, "%u file(s) could not be processed; see %s\n", FilesFailed,
             RunLogWhereabouts());
    WriteBoth(line);
  }
}

}  // namespace

int usrmain(int argc, char** argv) {
  // --help, -h and --version do what they say wherever they stand, and nothing else runs.
  int exitCode = kExitComplete;
  if (TakeLongOption(argc, argv, exitCode)) return exitCode;
  PrintBannerBlock();
  SetErrorMode(SEM_FAILCRITICALERRORS);

  int inputPaths = 0;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (IsSwitchArgument(argument)) {
      if (!ParseSwitch(argument + 1)) return kExitEndedEarly;
      continue;
    }
    EnsureOutputDirectory();
    if (++inputPaths == 1) OpenRunLog(argc, argv);
    ProcessInputPath(argument);
  }

  if (inputPaths == 0) {
    fputs("Error: no input files/directory given -- aborting\n", stderr);
    return kExitNoInput;
  }
  WriteSummary();
  FinishRunLog();
  return RunHadFailures() ? kExitFailures : kExitComplete;
}
