// The figures of a size-change line: difference, sign and percentage rounded half up.
#include "walk/size_change.h"

#include "support/held_output.h"

void WriteSizeChange(FILE* console, FILE* log, uint64_t sourceSize, uint64_t resultSize) {
  bool grew = resultSize > sourceSize;
  // Sizes and their sums go past 4 GiB: all in 64 bits ("unsigned long" has 32 on Windows).
  unsigned long long source = sourceSize, result = resultSize;
  unsigned long long difference = grew ? result - source : source - result;
  // Relative to the source and rounded half up. NOTE: it may exceed 100, and for a tiny source
  // with a huge result it does not fit in 32 bits.
  unsigned long long percent = 0;
  if (source != 0) percent = static_cast<unsigned long long>(difference * 100.0 / source + 0.5);
  char sign = grew ? '+' : '-';
  if (console)
    PrintText(console, "%8llu -> %8llu %c%8llu (%2llu%%)", source, result, sign, difference,
              percent);
  PrintText(log, "\tOriginal: %8llu, cleaned: %8llu, diff: %c%6llu (%2llu%%)", source, result,
            sign, difference, percent);
}
