// Where a file or directory lies on the disk: its full path with every link on the way
// resolved, so that the paths above it are the directories that hold it. Two trees given
// through links are compared by these.
#pragma once

#include <cstddef>

// Puts the final path of what path names in buffer (size bytes, never overflowed): on Windows
// with a drive letter or as \\server\share, without the \\?\ prefix. False when path names
// nothing, the system cannot tell (Windows before Vista), or the answer does not fit.
bool FinalPath(const char* path, char* buffer, size_t size);
