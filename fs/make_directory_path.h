// Creating an output directory together with its missing parents, for the clean-and-copy walk.
#pragma once

// Results of MakeDirectoryPath.
constexpr int kDirectoryNotMade = 0;  // it cannot be made; the reason has been reported
constexpr int kDirectoryExists = 1;   // it was already a directory
constexpr int kDirectoryMade = 2;     // it was created, or appeared meanwhile

// Creates the directory path; with createParents, first tries to create every missing parent
// from the top down. Returns kDirectoryExists when path is already a directory (or is empty, "."
// or ".."), kDirectoryMade when it was created (or appeared meanwhile), and kDirectoryNotMade on
// failure after reporting why to the diagnostics log. Never raises. createdEmpty, when given, is
// set to whether this call's own creation of path itself succeeded: only then was it empty.
int MakeDirectoryPath(const char* path, bool createParents, bool* createdEmpty = nullptr);
