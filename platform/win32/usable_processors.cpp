// Over Windows: the processors of the process's affinity mask.
#include "platform/usable_processors.h"

#include <windows.h>

// Counts the affinity mask's set bits, or takes the system's processor count if there are none.
unsigned UsableProcessorCount() {
  DWORD_PTR process = 0, system = 0;
  unsigned count = 0;
  // Each step clears the lowest set bit: 1011, 1010, 1000, 0 counts 3.
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system))
    for (; process != 0; process &= process - 1) ++count;
  if (count == 0) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    count = info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
  }
  return count;
}
