// The console streams as a console tool treats them: whether one is a terminal, and how
// standard output is buffered when it is not.
#pragma once

#include <cstdio>

// True when stream is a terminal (a console window on Windows), false for a file or a pipe.
bool StreamIsTerminal(FILE* stream);

// Makes standard output line-buffered when it is not a terminal, so that a pipe or a file
// receives every line as it is finished; a terminal keeps its own buffering.
void LineBufferStandardOutput();
