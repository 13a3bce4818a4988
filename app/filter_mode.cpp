// Filter mode: the arguments around "-", then one clean from standard input to standard output.
#include "app/filter_mode.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/long_options.h"
#include "app/options.h"
#include "app/run_driver.h"
#include "markup/markup_engine.h"
#include "platform/interrupt_handler.h"
#include "platform/text_file.h"

namespace {

// The name of standard input and standard output in error and report lines.
constexpr char kStreamName[] = "-";
constexpr char kReportPrefix[] = "-: ";

bool IsFilterArgument(const char* argument) { return strcmp(argument, kStreamName) == 0; }

// What the switches of a walk set, which one document read from standard input has no use for.
struct WalkSwitches {
  std::string outputDirectory;
  bool recurse;
  bool updateOnly;
  int workers;
};

WalkSwitches CurrentWalkSwitches() {
  return {OutputDirectory, RecurseSubdirectories, UpdateOnly, WorkerCount};
}

// Says each letter of the switch argument that set a part of a walk: the user may have meant a
// walk, and a silent /O: would leave them looking for an output tree.
void WarnWalkLetters(const char* argument, const WalkSwitches& before) {
  WalkSwitches after = CurrentWalkSwitches();
  const struct {
    char letter;
    bool changed;
  } letters[] = {{'O', after.outputDirectory != before.outputDirectory},
                 {'S', after.recurse != before.recurse},
                 {'U', after.updateOnly != before.updateOnly},
                 {'J', after.workers != before.workers}};
  for (const auto& row : letters)
    if (row.changed)
      fprintf(stderr, "Warning: %c in %s has no effect on standard input (-)\n", row.letter,
              argument);
}

// --report=FILE and --progress belong to a walk's run: no report page is written and there is
// no progress to show, which is said rather than left to be found out.
void WarnRunSettingWithoutEffect(const char* argument) {
  if (strncmp(argument, "--report=", 9) == 0 || strcmp(argument, "--progress") == 0)
    fprintf(stderr, "Warning: %s has no effect on standard input (-)\n", argument);
}

// Takes in the arguments before the filter argument; false when one ends the run.
bool TakeArgumentsBefore(int filterAt, char** argv) {
  for (int i = 1; i < filterAt; ++i) {
    const char* argument = argv[i];
    if (IsSettingOption(argument)) {
      if (!ParseSettingOption(argument, true)) return false;
    } else if (IsLongOption(argument)) {
      // --quiet changes nothing here: the filter writes no banner and no file lines anyway.
      WarnRunSettingWithoutEffect(argument);
    } else if (IsSwitchArgument(argument)) {
      WalkSwitches before = CurrentWalkSwitches();
      if (!ParseSwitch(argument + 1, argument[0])) return false;
      WarnWalkLetters(argument, before);
    } else {
      fprintf(stderr, "Error: %s: - cleans standard input alone; no input path may be given "
                      "with it -- aborting\n", argument);
      return false;
    }
  }
  return true;
}

// Looks at the arguments after the filter argument: an input path ends the run, a switch or
// setting is said to have no effect.
bool CheckArgumentsAfter(int filterAt, int argc, char** argv) {
  for (int i = filterAt + 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (IsLongOption(argument) && !IsSettingOption(argument)) {
      WarnRunSettingWithoutEffect(argument);
      continue;
    }
    if (IsSettingOption(argument) || IsSwitchArgument(argument)) {
      fprintf(stderr, "Warning: %s has no effect: it follows -\n", argument);
      continue;
    }
    fprintf(stderr, "Error: %s: - cleans standard input alone; no input path may be given "
                    "with it -- aborting\n", argument);
    return false;
  }
  return true;
}

}  // namespace

int FindFilterArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (IsFilterArgument(argv[i])) return i;
  return 0;
}

int RunFilterMode(int argc, char** argv, int filterAt) {
  if (!TakeArgumentsBefore(filterAt, argv) || !CheckArgumentsAfter(filterAt, argc, argv))
    return kExitEndedEarly;
  UseBinaryStandardStreams();
  LetClosedOutputFailWrites();
  gMarkupFilter.SetReportStream(stderr);
  gMarkupFilter.SetReportPrefix(kReportPrefix);
  bool cleaned = gMarkupFilter.CleanStreams(stdin, kStreamName, stdout, kStreamName, FilterKind);
  return cleaned ? kExitComplete : kExitFailures;
}
