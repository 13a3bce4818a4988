// The man page quillet.1, made at build time from the usage text's table, so that the switches
// it lists are always those --help lists.
#pragma once

#include <cstdio>

// Writes the man page in the man macros of roff to out.
void WriteManPage(FILE* out);

// Writes text to out with roff's special characters escaped: a backslash, a hyphen (as a
// minus, so that it can be searched and copied), and a '.' or '\'' at the start of a line.
void WriteRoffText(FILE* out, const char* text);
