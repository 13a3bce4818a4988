// How a find pattern selects names, as FindFirstFileA matches them. Our POSIX finder enumerates
// with it, and the tests' fake finder matches with it, so both select the same names.
#pragma once

// Windows' matching of a name against a pattern: '*' takes any run of characters, dots
// included; '?' takes one character, or none at a dot or the end of the name; a '.' followed
// by nothing but '*' also matches the end of the name, so "*.*" matches every name and
// "readme.*" matches "readme". Letters compare without case (A to Z only).
bool MatchesLikeWindows(const char* name, const char* pattern);
