// The per-input work of a run: walk one input path with the clean-and-copy walker.
#pragma once

// Walks one input path argument, cleaning HTML files and copying the others below
// OutputDirectory. Always returns true; exceptions pass through.
bool ProcessInputPath(const char* path);
