// Long options, as users of Linux and Windows console tools expect them: --help (or -h alone)
// and --version. They are whole arguments and are looked at before anything else runs.
#pragma once

// Looks through argv[1..argc-1] for the first argument beginning with "--", or a lone "-h".
// When there is one, carries it out and returns true with the exit code in exitCode: --help and
// -h print the usage text on standard output (0), --version the banner line (0); any other
// "--" argument is refused on standard error (1). False, with exitCode untouched, otherwise.
bool TakeLongOption(int argc, char** argv, int& exitCode);
