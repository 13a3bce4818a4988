// The size-change line of a processed file and of the run's totals, in its console form and its
// run-log form.
#pragma once

#include <cstdint>
#include <cstdio>

// Writes the unfinished size-change line of sourceSize -> resultSize: the console form to console,
// the run-log form to log. A null console gets nothing (a quiet run).
void WriteSizeChange(FILE* console, FILE* log, uint64_t sourceSize, uint64_t resultSize);
