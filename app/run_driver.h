// The run driver: banner, arguments from left to right, summary, exit code.
#pragma once

#include "support/uncaught_exception.h"

// Exit codes of the tool; kExitException (an exception ended the run) belongs to the handling
// of an escaped exception.
constexpr int kExitComplete = 0;   // every argument processed, summary written; or --help, --version
constexpr int kExitEndedEarly = 1; // /? or /R (or an unusable /O: path, an unknown --option) ended
                                   // the run
constexpr int kExitNoInput = 2;    // no input path was given
constexpr int kExitFailures = 3;   // the run went to its end, but a file or an input path failed

// Takes the process arguments (argv[0] is the tool) and returns the exit code above.
// Exceptions pass through to the caller.
int usrmain(int argc, char** argv);
