// usrmain: walks the command line; switches take effect at once, so they apply to the input
// paths after them.
#include "app/run_driver.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/filter_mode.h"
#include "app/long_options.h"
#include "app/options.h"
#include "app/process_input_path.h"
#include "app/quoted_argument.h"
#include "app/report_file.h"
#include "app/report_page.h"
#include "app/run_report.h"
#include "app/run_log.h"
#include "platform/ascii_case.h"
#include "platform/command_line.h"
#include "platform/console_stream.h"
#include "platform/win32_api.h"
#include "support/held_output.h"
#include "support/product.h"
#include "walk/progress_line.h"
#include "walk/run_inputs.h"

namespace {

void PrintBannerBlock() {
  printf("%s\n%s\n", kBanner, kCopyright);
  printf("Type %s for help. ", HelpCommand());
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
  if (DryRun && FilesProcessed > 0) {
    char line[128];
    snprintf(line, sizeof line,
             "Dry run: %d file(s) would be cleaned or copied; nothing was written\n",
             FilesProcessed);
    WriteBoth(line);
  } else if (FilesProcessed > 0) {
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

bool IsInputPath(const char* argument) {
  return !IsLongOption(argument) && !IsSwitchArgument(argument);
}

// The input paths of argv, in order.
std::vector<std::string> InputPathsOf(int argc, char** argv) {
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i)
    if (IsInputPath(argv[i])) paths.emplace_back(argv[i]);
  return paths;
}

// The index of the last input path in argv, or 0 when there is none.
int LastInputPath(int argc, char** argv) {
  int last = 0;
  for (int i = 1; i < argc; ++i)
    if (IsInputPath(argv[i])) last = i;
  return last;
}

// True when a switch argument asks for a quiet run: the whole run is quiet, banner included.
bool RunIsQuiet(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (!IsLongOption(argument) && IsSwitchArgument(argument) && SwitchAsksQuiet(argument + 1))
      return true;
  }
  return QuietRun;
}

// Names the switches after the last path that would have changed how a later path is walked.
void WarnAboutTrailingSwitches(int argc, char** argv, int lastPath) {
  std::string named;
  int count = 0;
  for (int i = lastPath + 1; i < argc; ++i) {
    const char* argument = argv[i];
    bool acts = IsSettingOption(argument) ||
                (!IsLongOption(argument) && SwitchActsOnLaterPaths(argument + 1));
    if (!acts) continue;
    named += (count++ ? " " : "") + std::string(argument);
  }
  if (count == 0) return;
  PrintText(stderr, "Warning: %s %s no effect: no path follows %s\n", named.c_str(),
          count == 1 ? "has" : "have", count == 1 ? "it" : "them");
}

// "/O out" and "-o out": the directory was meant to follow a colon; said, and out stays an
// input path. True when the switch was such an O.
bool WarnAboutSeparateDirectory(const char* argument, const char* next) {
  if (UpperAsciiCase(argument[1]) != 'O' || argument[2] != '\0') return false;
  if (!next || !IsInputPath(next)) return false;
  fprintf(stderr,
          "Warning: %s takes the output directory after a colon (%s:%s); %s is taken as an "
          "input path\n",
          argument, argument, next, next);
  return true;
}

// What the report says of the run besides its files, as far as known at its start.
ReportFacts StartReportFacts(int argc, char** argv) {
  ReportFacts facts;
  facts.banner = kBanner;
  time_t now = time(nullptr);
  const char* started = ctime(&now);
  facts.started = started ? std::string(started, strcspn(started, "\n")) : std::string();
  for (int i = 1; i < argc; ++i) facts.commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
  return facts;
}

}  // namespace

int usrmain(int argc, char** argv) {
  // --help, -h and --version do what they say wherever they stand, and nothing else runs.
  int exitCode = kExitComplete;
  if (TakeLongOption(argc, argv, exitCode)) return exitCode;
  // "-" cleans standard input to standard output: nothing of a walk's run is written.
  if (int filterAt = FindFilterArgument(argc, argv)) return RunFilterMode(argc, argv, filterAt);
  QuietRun = RunIsQuiet(argc, argv);
  if (!QuietRun) PrintBannerBlock();
  SetErrorMode(SEM_FAILCRITICALERRORS);
  if (RefuseStrayQuote(argc, argv)) return kExitEndedEarly;
  int lastPath = LastInputPath(argc, argv);
  if (lastPath > 0) WarnAboutTrailingSwitches(argc, argv, lastPath);

  // Only a terminal shows a line rewritten in place; a log file would fill with them.
  cProgressLine progress(stderr);
  bool showsProgress = ShowProgress && StreamIsTerminal(stderr);
  SetRunProgress(showsProgress ? &progress : nullptr);

  cRunReport report;
  if (ReportPath) SetRunReport(&report);
  ReportFacts facts = StartReportFacts(argc, argv);
  auto started = std::chrono::steady_clock::now();

  cRunInputs runInputs(InputPathsOf(argc, argv));
  SetRunInputs(&runInputs);

  int inputPaths = 0;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (IsSettingOption(argument)) {
      if (!ParseSettingOption(argument, false)) return kExitEndedEarly;
      continue;
    }
    if (IsLongOption(argument)) continue;
    if (IsSwitchArgument(argument)) {
      if (WarnAboutSeparateDirectory(argument, i + 1 < argc ? argv[i + 1] : nullptr)) continue;
      if (!ParseSwitch(argument + 1, argument[0])) return kExitEndedEarly;
      continue;
    }
    EnsureOutputDirectory();
    if (++inputPaths == 1) OpenRunLog(argc, argv);
    if (!ProcessInputPath(argument)) return kExitEndedEarly;
  }

  if (inputPaths == 0) {
    fputs("Error: no input files/directory given -- aborting\n", stderr);
    return kExitNoInput;
  }
  progress.Clear();
  WriteSummary();
  FinishRunLog();
  if (ReportPath) {
    facts.filesSeen = static_cast<uint64_t>(FilesSeen);
    facts.workers = WorkersOfRun();
    facts.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!WriteReportFile(ReportPath, RenderReportPage(report, facts))) MarkRunFailed();
  }
  return RunHadFailures() ? kExitFailures : kExitComplete;
}
