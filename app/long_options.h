// Long options, as users of Linux and Windows console tools expect them: --help (or -h alone),
// --version, and the run settings --quiet and --progress. They are whole arguments and are
// looked at before anything else runs.
#pragma once

// True when the argument is a long option: it begins with "--", or it is a lone "-h".
bool IsLongOption(const char* argument);

// Looks through argv[1..argc-1] for the long options. The run settings among them are taken in
// (their flags set) and the look goes on. At the first other one, carries it out and returns
// true with the exit code in exitCode: --help and -h print the usage text on standard output
// (0), --version the banner line (0); any other "--" argument is refused on standard error (1).
// False, with exitCode untouched, when there is none such.
bool TakeLongOption(int argc, char** argv, int& exitCode);
