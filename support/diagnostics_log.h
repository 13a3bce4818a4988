// The diagnostics log: one file per product in the Windows directory, appended to by every run,
// that collects error and exception reports with their source locations. Reports never fail
// and never throw; while the log is closed they are dropped.
#pragma once

#include "support/source_location.h"

// Closes any open log, then opens "<name>.log" in the Windows directory (the bare name in the
// current directory when there is none), moving a log beyond 65,536 bytes to "<name>.bak"
// first, and writes the header with banner. When the Windows directory cannot be written, as
// for a standard user of today's Windows, the log goes to the folder <name> in the user's local
// application-data folder instead (where the platform has one), with the same name, backup and
// format. A null name leaves the log closed; a log that cannot be opened leaves it closed too,
// without a message; a path that does not fit its buffer of 522 characters leaves it closed
// and says so once on standard error.
void OpenDiagnosticsLog(const char* name, const char* banner);

// As OpenDiagnosticsLog, with directory in place of the Windows directory (an empty directory
// means the current one) and fallback in place of the local application-data folder (null:
// none). Lets tests keep their logs apart.
void OpenDiagnosticsLogIn(const char* directory, const char* fallback, const char* name,
                          const char* banner);
// The same without a fallback.
void OpenDiagnosticsLogIn(const char* directory, const char* name, const char* banner);

// Writes the closing lines and closes the log; nothing when it is closed. Also runs at exit.
void CloseDiagnosticsLog();

// The path of the last log opened (kept after closing); empty before the first opening.
const char* DiagnosticsLogPath();

// One entry "[level]\ttext @ module(line)"; the text is printf-style, cut to 1023 characters,
// and loses one trailing newline.
void ReportAt(const SourceLocation& where, const char* level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// ReportAt with level "Error" at gSourceLocation.
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// As ReportError, with " => WinError [code] " and the text of the thread's last error after
// the formatted text. The last error is the same afterwards.
void ReportWin32Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
