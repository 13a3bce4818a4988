// Process ids on POSIX: a signal 0 asks the kernel whether the process exists, sending nothing.
#include "platform/process_status.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

uint32_t CurrentProcessId() { return static_cast<uint32_t>(getpid()); }

bool ProcessIsRunning(uint32_t id) {
  // 0 and ids beyond pid_t would name a process group or nothing: never taken for gone.
  if (id == 0 || id > 0x7FFFFFFF) return true;
  return kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}
