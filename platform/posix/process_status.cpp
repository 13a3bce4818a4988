// Process ids on POSIX: a signal 0 asks the kernel whether the process exists, sending nothing.
#include "platform/process_status.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

// The id is asked for every temporary's name; the tool never forks a copy of itself that makes
// any, so one system call serves the run.
uint32_t CurrentProcessId() {
  static const uint32_t id = static_cast<uint32_t>(getpid());
  return id;
}

bool ProcessIsRunning(uint32_t id) {
  // 0 and ids beyond pid_t would name a process group or nothing: never taken for gone.
  if (id == 0 || id > 0x7FFFFFFF) return true;
  return kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}
