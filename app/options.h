// Switches and the run-wide option state they set. A switch takes effect the moment it is
// parsed, so it applies to the input paths after it.
#pragma once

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
// The most workers /J:n gives; a larger n is cut to it.
constexpr int kMaxWorkerCount = 64;

// True when the argument is a switch (it begins with '/' or '-', with the platform's exceptions
// for paths that begin with '/').
bool IsSwitchArgument(const char* argument);

// Takes in one switch argument without its leading '/' or '-'. Returns false when the run must
// end now (exit code 1): after /? and /R, when an /O: directory cannot be used, and when /J: is
// not followed by a number.
bool ParseSwitch(const char* letters);

// Gives OutputDirectory its default ".output" (with one warning) when it is still empty.
void EnsureOutputDirectory();
