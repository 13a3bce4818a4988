// Patterns on Linux: the C library's fnmatch, the matcher of the shells. A backslash is a path
// separator here, never an escape.
#include "platform/shell_pattern.h"

#include <fnmatch.h>

bool MatchesLikeShell(const char* name, const char* pattern) {
  if (!name || !pattern) return false;
  return fnmatch(pattern, name, FNM_NOESCAPE) == 0;
}
