// The per-input work of a run: walk one input path with the clean-and-copy walker.
#pragma once

class cFileSystem;

// Walks one input path argument, cleaning HTML files and copying the others below
// OutputDirectory. Always returns true; exceptions pass through.
bool ProcessInputPath(const char* path);

// The walk of ProcessInputPath on the given file system: makes its finder, walks path with a
// cCleanWalker and adds the files seen to FilesSeen. Raises cExMemory when no finder can be made.
void WalkInputPath(cFileSystem& fileSystem, const char* path);
