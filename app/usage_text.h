// The usage text: what --help prints, and what /? falls back on when the help document cannot
// be opened. One table of switches and letters serves both, and the man page too.
#pragma once

#include <cstddef>
#include <cstdio>

// One line of the usage text: a switch, a letter or a long option, and what it does.
struct UsageRow {
  const char* name;  // as typed, letters indented by two blanks below their switch
  const char* text;  // one line of meaning
};

// The usage line, without its line break.
extern const char kUsageLine[];

// The rows of the usage text, in their order; count gets how many there are.
const UsageRow* UsageRows(size_t& count);

// Writes the usage line, one line per switch and letter, the long options and, when
// helpDocument is not null, the help document's path to out.
void PrintUsageText(FILE* out, const char* helpDocument);
