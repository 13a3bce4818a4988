// Switches and the run-wide option state they set. A switch takes effect the moment it is
// parsed, so it applies to the input paths after it.
#pragma once

#include <string>
#include <vector>

#include "markup/document_kind.h"
#include "platform/win32_api.h"

// Root of the output tree; every input tree is mirrored below it. Empty until /O: or
// EnsureOutputDirectory sets it; after /O: a full path ending in a separator.
extern char OutputDirectory[MAX_PATH];
// /S: the walk descends into subdirectories.
extern bool RecurseSubdirectories;
// /U: files whose destination is not older than the source are skipped.
extern bool UpdateOnly;
// /J:n: how many files a walk works on at once; 0 (the default) means one per processor.
extern int WorkerCount;
// /Q, -q or --quiet, wherever it stands: no banner and no per-file lines.
extern bool QuietRun;
// --progress: a line on a terminal's standard error that shows how far the run has got.
extern bool ShowProgress;
// --exclude=PATTERN, in the order given: files of the walks after them that match are left out.
extern std::vector<std::string> ExcludePatterns;
// --report=FILE: the file that receives the run's report page at its end; null: no report.
extern const char* ReportPath;
// --dry-run: the walks after it decide and say everything, and write and make nothing.
extern bool DryRun;
// --type=TYPE: the kind of the document on standard input (-); a page unless given.
extern DocumentKind FilterKind;
// The most workers /J:n gives; a larger n is cut to it.
constexpr int kMaxWorkerCount = 64;

// True when the argument is a switch (it begins with '/' or '-', with the platform's exceptions
// for paths that begin with '/').
bool IsSwitchArgument(const char* argument);

// Takes in one switch argument without its leading '/' or '-' (introducer, which warnings name
// with the letters). A letter that means nothing is warned about on standard error and passed
// over. Returns false when the run must end now (exit code 1): after /? and /R, when an /O:
// directory cannot be used, and when /J: is not followed by a number.
bool ParseSwitch(const char* letters, char introducer = '/');

// True when the switch's letters hold the quiet letter Q as a switch of its own (not the Q of
// /ZQ): the run driver looks before the banner.
bool SwitchAsksQuiet(const char* letters);
// True when the switch holds a letter that would change how later paths are walked, so that
// given after the last path it has no effect; Q, ? and R act wherever they stand.
bool SwitchActsOnLaterPaths(const char* letters);

// Gives OutputDirectory its default ".output" (with one warning) when it is still empty.
void EnsureOutputDirectory();
