// The one-pass wildcard match of a file name against a pattern.
#include <cstring>

#include "fs/path_utils.h"
#include "platform/ascii_case.h"

namespace {

// True for the characters at which '*' stops and which '?' never consumes.
bool IsStopCharacter(char c) { return c == '.' || IsPathSeparator(c); }

}  // namespace

// NOTE: there is no backtracking: a '*' never gives characters back, so "*l.htm" cannot match
// "xml.htm", and "*.*" matches only names with exactly one dot.
bool WildcardMatch(const char* name, const char* pattern) {
  if (!name || !pattern) return false;
  for (;;) {
    char p = *pattern;
    if (p == '\0') return *name == '\0';
    if (p == '?') {
      if (*name == '\0') return pattern[1] == '\0';
      if (!IsStopCharacter(*name)) ++name;
      ++pattern;
    } else if (p == '*') {
      while (*name && !IsStopCharacter(*name)) ++name;
      ++pattern;
    } else {
      if (*name == '\0' || FoldAsciiCase(*name) != FoldAsciiCase(p)) return false;
      ++name;
      ++pattern;
    }
  }
}
