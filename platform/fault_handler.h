// Catching processor faults (access violations, division by zero, stack overflow, ...) where
// they happen. C++ exceptions cannot be thrown out of them here (a signal handler must not
// throw; g++ on 32-bit Windows cannot unwind out of a structured exception), so a callback
// reports the fault and ends the process instead.
#pragma once

#include <cstdint>

// Receives the fault's Win32 exception code (0xC0000005 for an access violation, ...) and the
// address of the faulting instruction. It runs on a stack of its own when the thread's stack is
// exhausted, and must not return: it ends the process.
typedef void (*FaultCallback)(uint32_t code, void* address);

// Routes every later fault of the process to callback. A fault that arrives while the callback
// runs ends the process at once with exit status -1.
void InstallFaultHandler(FaultCallback callback);

// What fault handling needs on a thread that the tool starts, for as long as it lives: on POSIX
// a signal stack of its own (so that its stack running out is caught too) and the limit of its
// stack. Nothing on Windows, where the process's filter serves every thread.
class cThreadFaultGuard {
 public:
  cThreadFaultGuard();
  ~cThreadFaultGuard();
  cThreadFaultGuard(const cThreadFaultGuard&) = delete;
  cThreadFaultGuard& operator=(const cThreadFaultGuard&) = delete;

 private:
  void* stack_;  // the thread's signal stack, owned; null where none is needed or it failed
};
