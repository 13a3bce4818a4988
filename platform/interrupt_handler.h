// Ending a run that the user or the system interrupts: SIGINT, SIGTERM and SIGHUP on Linux,
// Ctrl-C and Ctrl-Break at the Windows console; and a run whose standard output or error has
// lost its reader (a closed pipe: SIGPIPE on Linux, a failed write on Windows). The callback
// tidies up; the platform ends the process with its exit status afterwards.
#pragma once

// Runs on a thread of its own while the run's threads go on; it may take locks that the run
// takes. When it returns the process ends at once, with exit status 130 on Linux for an
// interruption (what shells report for a run stopped by SIGINT), 141 for a closed output (what
// they report for one stopped by SIGPIPE), and -1 on Windows for both.
typedef void (*InterruptCallback)();

// Routes every later interruption of the process to callback; a second one while the callback
// runs waits for the end of the process.
void InstallInterruptHandler(InterruptCallback callback);

// Ends the run as a closed output does, from any thread that found its output gone: the
// callback runs (on the thread of interruptions), and the process ends. Never returns. Without
// an installed callback, the process ends at once.
[[noreturn]] void EndRunWithClosedOutput();

// From now on a write to a closed pipe only fails, with its error, and does not end the run:
// for filter mode, whose standard output is the document, so that the failed write is reported
// as one. Nothing to do where a closed pipe always shows as a failed write (Windows).
void LetClosedOutputFailWrites();

// Writes text to standard error with the system's write, at once and unbuffered, or not at
// all when that would wait (a pipe that nobody reads): for the last words of an interrupted
// run, which must not wait for a console write that blocks, nor for the C library's lock on
// the stream that a blocked writer holds.
void WriteErrorWithoutWaiting(const char* text);
