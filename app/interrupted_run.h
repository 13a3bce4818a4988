// What a run does when it is interrupted (Ctrl-C, SIGTERM, SIGHUP) before it ends, or when its
// standard output is closed (| head): no temporary of it is left in the output tree, and the run
// log and standard error say that it stopped.
#pragma once

// Removes every open temporary, stops new ones and writes "Run interrupted" to standard error
// (unless that would wait) and, on a line of its own, to the run log. Runs on the interrupt's
// own thread; the process ends when it returns.
void EndInterruptedRun();
