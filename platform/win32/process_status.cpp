// Process ids on Windows: a process that has ended is signalled; one that cannot be opened at
// all either does not exist (ERROR_INVALID_PARAMETER) or belongs to someone else.
#include "platform/process_status.h"

#include "platform/win32_api.h"

uint32_t CurrentProcessId() { return GetCurrentProcessId(); }

bool ProcessIsRunning(uint32_t id) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
  bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}
