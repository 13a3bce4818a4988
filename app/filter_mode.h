// Filter mode: the argument "-" cleans standard input to standard output as one document, so that
// the tool fits in a pipeline, an editor's filter command or a build step. No banner, no run log,
// no output tree.
#pragma once

// The index of the first argument "-" in argv[1..argc-1], or 0 when there is none.
int FindFilterArgument(int argc, char** argv);

// Runs filter mode for the argument at filterAt: the switches and settings before it apply, each
// as in a walk; an input path anywhere, or a switch that ends the run, ends it before anything is
// read. The engine's report lines go to standard error, named "-". Returns the exit code: 0
// when the document came through, 3 when standard input could not be read or standard output
// written (after the error line naming "-"), 1 when an argument ended the run.
int RunFilterMode(int argc, char** argv, int filterAt);
