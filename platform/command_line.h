// How an argument is told apart as a switch. Windows paths never begin with '/', so there every
// '/' or '-' introduces a switch; on POSIX systems an absolute path begins with '/' as well.
#pragma once

// True when the argument is a switch rather than an input path. Both '/' and '-' introduce
// switches; where absolute paths begin with '/', an argument that names an existing file or
// directory, or holds a second '/' before its first ':', is a path instead.
bool ArgumentIsSwitch(const char* argument);

// The command the banner names for help, as the platform's shells take it: "/?" is a pattern
// for a POSIX shell, which would put a one-letter file name of the current directory in its
// place, so there it is "quillet --help".
const char* HelpCommand();
