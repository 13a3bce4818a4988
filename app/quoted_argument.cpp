// The refusal of an argument holding '"', which no Windows path can hold.
#include "app/quoted_argument.h"

#include <cstdio>
#include <cstring>

#include "platform/win32_api.h"
#include "support/held_output.h"

bool RefuseStrayQuote(int argc, char** argv) {
  if (kPathsHoldQuotes) return false;
  for (int i = 1; i < argc; ++i) {
    if (!strchr(argv[i], '"')) continue;
    PrintText(stderr,
              "Error: %s: a path cannot hold '\"'; a quoted directory that ends in a backslash "
              "needs it doubled (\"C:\\www\\my site\\\\\") or left off (\"C:\\www\\my site\") "
              "-- aborting\n",
              argv[i]);
    return true;
  }
  return false;
}
