// Creating an output directory together with its missing parents, for the clean-and-copy walk.
#pragma once

// Creates the directory path; with createParents, first tries to create every missing parent
// from the top down. Returns 1 when path is already a directory (or is empty, "." or ".."),
// 2 when it was created (or appeared meanwhile), and 0 on failure after reporting why to the
// diagnostics log. Never raises.
int MakeDirectoryPath(const char* path, bool createParents);
