// Long options, as users of Linux and Windows console tools expect them: --help (or -h alone),
// --version, and the run settings --quiet and --progress, which are whole arguments looked at
// before anything else runs; and the settings such as --exclude=PATTERN, which take effect where
// they stand, as switches do, so that they apply to the input paths after them.
#pragma once

// True when the argument is a long option: it begins with "--", or it is a lone "-h".
bool IsLongOption(const char* argument);

// Looks through argv[1..argc-1] for the long options. The run settings among them are taken in
// (their flags set) and the look goes on; the settings that apply to later paths are passed
// over. At the first other one, carries it out and returns true with the exit code in
// exitCode: --help and -h print the usage text on standard output (0), --version the banner
// line (0); any other "--" argument is refused on standard error (1). False, with exitCode
// untouched, when there is none such.
bool TakeLongOption(int argc, char** argv, int& exitCode);

// True when argument is a long option that sets something for the input paths after it
// (--exclude=PATTERN, ...).
bool IsSettingOption(const char* argument);

// Takes in a setting option, in a walk or, when filtering, for standard input (-); one that means
// nothing there is said to have no effect. False, after a line on standard error, when its
// value is refused: the run then ends with exit code 1.
bool ParseSettingOption(const char* argument, bool filtering);
