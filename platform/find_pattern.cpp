// The pattern matching of FindFirstFileA, written out for the platforms that lack it.
#include "platform/find_pattern.h"

#include <cstring>

#include "platform/ascii_case.h"

bool MatchesLikeWindows(const char* name, const char* pattern) {
  for (;;) {
    char p = *pattern;
    if (p == '\0') return *name == '\0';
    if (p == '*') {
      for (const char* rest = name;; ++rest) {
        if (MatchesLikeWindows(rest, pattern + 1)) return true;
        if (*rest == '\0') return false;
      }
    }
    if (p == '?') {
      if (*name == '\0' || *name == '.') {
        ++pattern;  // matches nothing here
        continue;
      }
      ++name;
      ++pattern;
      continue;
    }
    if (p == '.' && *name == '\0' && strspn(pattern + 1, "*") == strlen(pattern + 1)) return true;
    if (FoldAsciiCase(p) != FoldAsciiCase(*name)) return false;
    ++name;
    ++pattern;
  }
}
