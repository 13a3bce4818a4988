// Patterns on Windows: dir matches them as FindFirstFile does.
#include "platform/shell_pattern.h"

#include "platform/find_pattern.h"

bool MatchesLikeShell(const char* name, const char* pattern) {
  if (!name || !pattern) return false;
  return MatchesLikeWindows(name, pattern);
}
