// How an argument is told apart as a switch. Windows paths never begin with '/', so there every
// '/' or '-' introduces a switch; on POSIX systems an absolute path begins with '/' as well.
#pragma once

// True when the argument is a switch rather than an input path. Both '/' and '-' introduce
// switches; where absolute paths begin with '/', an argument that names an existing file or
// directory, or holds a second '/' before its first ':', is a path instead.
bool ArgumentIsSwitch(const char* argument);
