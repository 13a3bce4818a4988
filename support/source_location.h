// Where a report or an exception comes from: a module tag and a source line, printed in place
// of a file name. The global record is the one that ReportError and ReportWin32Error read.
#pragma once

#include <cstdint>

struct SourceLocation {
  const char* module = "";  // the module tag ("M" and ten digits), a static string; never null
  int32_t line = 0;         // the source line of the reporting or raising statement
};

// Filled by a caller immediately before ReportError or ReportWin32Error; never reset. One per
// thread, so that workers of a parallel walk report their own locations.
extern thread_local SourceLocation gSourceLocation;
