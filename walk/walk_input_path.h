// The walk of one input path with the clean-and-copy walker, on a given file system and with
// given settings.
#pragma once

#include "walk/walk_settings.h"

class cFileSystem;

// Makes the file system's finder, walks path with a cCleanWalker under settings and adds the
// files seen to settings.totals. A path that names nothing is said on the error stream and in the
// run log, and counted in settings.totals. Before the walk the output directory is made; when it
// cannot be, "Error: cannot use output directory" with the system's reason goes to the error
// stream and the run log, nothing is walked, and settings.totals says so. Raises cExMemory when
// no finder can be made.
void WalkInputPath(cFileSystem& fileSystem, const char* path, const WalkSettings& settings);
