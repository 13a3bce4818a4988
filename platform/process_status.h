// Whether another process still runs, by its id: a run tells the temporaries that a killed run
// left behind from those that a run still alive is writing.
#pragma once

#include <cstdint>

// The id of this process.
uint32_t CurrentProcessId();
// True when a process with this id runs, or when that cannot be told (the process belongs to
// someone else); false only when no such process exists.
bool ProcessIsRunning(uint32_t id);
