// Ending a run that the user or the system interrupts: SIGINT, SIGTERM and SIGHUP on Linux,
// Ctrl-C and Ctrl-Break at the Windows console. The callback tidies up; the platform ends the
// process with its interrupt exit status afterwards.
#pragma once

// Runs on a thread of its own while the run's threads go on; it may take locks that the run
// takes. When it returns the process ends at once, with exit status 130 on Linux (what shells
// report for a run stopped by SIGINT) and -1 on Windows.
typedef void (*InterruptCallback)();

// Routes every later interruption of the process to callback; a second one while the callback
// runs waits for the end of the process.
void InstallInterruptHandler(InterruptCallback callback);
