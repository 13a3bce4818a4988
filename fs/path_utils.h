// The free functions that test, join, cut and match paths held in plain NUL-terminated buffers.
// Both '/' and '\' separate on input; the separator inserted is always the caller's choice; a ':'
// ends a drive prefix; a separator at the start, after ':' or after another separator is a root
// separator, which the shortening functions never remove. Nothing here keeps state or raises.
#pragma once

#include "fs/cstring.h"

// True for '/' and '\'.
inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

// Adds sep at the end of path, in place, unless path is null or empty or already ends in '/',
// '\' or ':'. The buffer must hold two more bytes.
void AppendSeparator(char* path, char sep);
// Removes one trailing separator in place unless it is a root separator or the second of a
// doubled pair.
void StripTrailingSeparator(char* path);
// Removes every trailing separator in place ("site//" gives "site"), unless the run of them is a
// root's ("/", "C:\", "\\"), which stays as it is.
void StripTrailingSeparators(char* path);
// True when the last character is '/' or '\' (false for null, empty, or a trailing ':').
bool EndsWithSeparator(const char* path);
// out receives dir and name joined with at most one separator at the seam (sep when one is
// needed). Either may be null or empty. out must not share storage with dir or name.
void JoinPath(const char* dir, const char* name, cString& out, char sep);
// Cuts path in place to its parent directory: empty for a single component or a bare root,
// and a root separator is kept ("C:\dir" gives "C:\").
void ParentDirectory(char* path);
// Points into path at its last component, trailing separators included ("dir\sub\" gives
// "sub\"); null for a null or empty path.
const char* LastComponent(const char* path);
// Points into path at the dot of its extension, or at its terminator when the last component
// has none ("" rather than null); null only for a null path.
const char* FindExtension(const char* path);
// True when the extension of path (dot included) equals, ignoring the case of A to Z, an entry
// of the null-terminated list; false for a null path or list.
bool ExtensionInList(const char* path, const char* const* list);
// True when the file name matches the wildcard pattern, in one forward pass without
// backtracking: '*' runs up to the next '.', '/' or '\'; '?' matches one character but never a
// dot or separator; other characters compare ignoring the case of A to Z.
bool WildcardMatch(const char* name, const char* pattern);
