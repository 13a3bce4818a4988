// The patterns of --exclude: which files of a walk the user asked to leave out. The walk's own
// exclusions (dotted names, hidden files, the extension list) are the walker's business.
#pragma once

#include <string>
#include <vector>

// The pattern of patterns that leaves out the file name found in relativeDir (its directory
// below the walked root, components joined with either separator; empty at the root), or null.
// Each component matches as a typed pattern does, as the platform's shells match names ('*'
// and '?' take dots too). A pattern without a separator is matched against the file's name and
// against each directory above it, at any depth; one with a separator against the path from
// the root, component by component, where it may also name a directory whose whole subtree is
// left out. A trailing separator is ignored.
const char* ExcludingPattern(const std::vector<std::string>& patterns, const char* relativeDir,
                             const char* name);
