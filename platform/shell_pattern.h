// How the platform's shells match a typed file pattern against a name, for the patterns a user
// gives as input paths: a shell on Linux, the command prompt's dir on Windows.
#pragma once

// True when name matches pattern as the platform's shells take it: '*' takes any run of
// characters and '?' one character, dots included. On Linux letters keep their case and
// "[...]" is a set of characters; on Windows letters match without case, "*.*" takes every
// name and a '?' also matches nothing at a dot or the end (MatchesLikeWindows).
bool MatchesLikeShell(const char* name, const char* pattern);
