// The usage text: what --help prints, and what /? falls back on when the help document cannot
// be opened. One table of switches and letters serves both.
#pragma once

#include <cstdio>

// Writes the usage line, one line per switch and letter, the long options and, when
// helpDocument is not null, the help document's path to out.
void PrintUsageText(FILE* out, const char* helpDocument);
