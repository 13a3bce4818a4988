// The figures of a size-change line: difference, sign and percentage rounded half up.
#include "walk/size_change.h"

#include "support/held_output.h"

void WriteSizeChange(FILE* console, FILE* log, unsigned sourceSize, unsigned resultSize) {
  bool grew = resultSize > sourceSize;
  unsigned long difference = grew ? resultSize - sourceSize : sourceSize - resultSize;
  // Relative to the source and rounded half up. NOTE: it may exceed 100, and for a tiny source
  // with a huge result it does not fit in 32 bits, so it is kept in 64.
  unsigned long long percent = 0;
  if (sourceSize != 0)
    percent = static_cast<unsigned long long>(difference * 100.0 / sourceSize + 0.5);
  char sign = grew ? '+' : '-';
  if (console)
    PrintText(console, "%8lu -> %8lu %c%8lu (%2llu%%)", static_cast<unsigned long>(sourceSize),
              static_cast<unsigned long>(resultSize), sign, difference, percent);
  PrintText(log, "\tOriginal: %8lu, cleaned: %8lu, diff: %c%6lu (%2llu%%)",
          static_cast<unsigned long>(sourceSize), static_cast<unsigned long>(resultSize), sign,
          difference, percent);
}
