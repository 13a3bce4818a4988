// How many processors this process may run on: a run starts no more workers than it can keep
// busy, whatever the machine has (taskset, a container's CPU quota, a Windows affinity mask).
#pragma once

// The processors the process may use, at least 1.
unsigned UsableProcessorCount();
