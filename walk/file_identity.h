// Whether two paths name the same file or directory, whatever their spelling: the same volume
// and file index, so links, case folding and relative spellings all compare equal.
#pragma once

// True when both paths can be opened and name the same file or directory. A path that names
// nothing is never the same as another.
bool IsSameFile(const char* first, const char* second);
