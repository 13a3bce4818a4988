// The two extension lists that decide what happens to a file of the walk: never touched, or
// cleaned by the markup engine (every other file is copied).
#pragma once

// Null-terminated, with leading dots: files with these extensions are neither cleaned nor copied.
extern const char* const ExcludedExtensions[];
// Null-terminated, with leading dots: files with these extensions go through the markup engine.
extern const char* const HtmlExtensions[];
