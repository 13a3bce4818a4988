// What a run does when it is interrupted (Ctrl-C, SIGTERM, SIGHUP) before it ends: no temporary
// of it is left in the output tree, and the run log and the console say that it stopped.
#pragma once

// Removes every open temporary, stops new ones and writes "Run interrupted" to the console and
// the run log. Runs on the interrupt's own thread; the process ends when it returns.
void EndInterruptedRun();
