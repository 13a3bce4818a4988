// Text-mode files that behave the same on both targets. Reading: the stream holds the file's bytes
// untranslated (the engine's reader folds CR LF itself). Writing ("wt", "at"): the stream itself
// writes every LF as CR LF. A Ctrl-Z byte (0x1A) is an ordinary byte everywhere;
// the Windows runtime's own text mode would end input there and cut documents short.
#pragma once

#include <cstdio>

#include "platform/win32_api.h"

// Opens path with mode "rt", "wt" or "at" (also "r", "w", "a"), or "wb" for a writer of the
// bytes as they are (its caller makes the line ends); null with errno set on failure.
// The caller closes the stream with fclose. A write error sets the stream's error flag; to
// know that everything reached the file, flush and test ferror before closing, because not
// every runtime's fclose reports a failed final flush (Wine's does not).
FILE* OpenTextFile(const char* path, const char* mode);

// A text stream on file, a handle from CreateFileA: "rt" reads it (an ordinary file only; others
// fail with EACCES), "wt" and "wb" write it, each as OpenTextFile does. The stream owns the handle
// whatever the outcome: fclose closes it, and on failure (null, errno set) it is closed already.
FILE* OpenTextStream(HANDLE file, const char* mode);

// As OpenTextFile, but other processes may read the file and may not write it while it is open
// (where the platform can deny that).
FILE* OpenTextFileDenyWriters(const char* path, const char* mode);

// Makes standard input and standard output carry bytes as they are, for a filter that makes its
// own line ends: the Windows runtime would otherwise fold CR LF, end input at a Ctrl-Z byte and
// write every LF as CR LF. Nothing to do where streams are bytes already.
void UseBinaryStandardStreams();

