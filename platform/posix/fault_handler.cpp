// Processor faults on POSIX: the four fault signals are caught on an alternate signal stack (so
// that a stack overflow is caught too) and handed to the callback with the Win32 exception
// code that Windows gives the same fault.
#include "platform/fault_handler.h"

#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

#include "platform/win32_api.h"

namespace {

// Where faults go; set once by InstallFaultHandler.
FaultCallback gCallback = nullptr;
// Set while the callback runs, so that a fault inside it ends the process at once.
volatile sig_atomic_t gInCallback = 0;
// The size of a signal stack; the report needs some room (formatting, stdio).
constexpr size_t kSignalStackSize = 128 * 1024;
// The stack that fault handling runs on for the main thread.
alignas(16) char gSignalStack[kSignalStackSize];
// The lowest address this thread's stack may grow to; 0 when unknown.
thread_local uintptr_t gStackLimit = 0;
// Growth of the stack stops within this distance of its limit (the kernel's default gap of
// 256 pages between a stack and the mapping below it).
constexpr uintptr_t kStackGuardZone = 256 * 4096;

void RecordStackLimit() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
  void* lowest = nullptr;
  size_t size = 0;
  if (pthread_attr_getstack(&attributes, &lowest, &size) == 0) {
    gStackLimit = reinterpret_cast<uintptr_t>(lowest);
  }
  pthread_attr_destroy(&attributes);
}

// A segmentation fault this close to the stack's limit is the stack running out: Linux has no
// separate guard page, so the guard zone is the gap around the limit.
bool IsInStackGuardZone(const void* address) {
  uintptr_t value = reinterpret_cast<uintptr_t>(address);
  if (gStackLimit == 0) return false;
  return value < gStackLimit + kStackGuardZone && value + kStackGuardZone >= gStackLimit;
}

// The floating-point and integer faults as their si_code names them; a code the kernel does not
// name further counts as an invalid floating-point operation.
uint32_t ArithmeticFaultCode(int reason) {
  switch (reason) {
    case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
    case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
    case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
    case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
    case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
    case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
    case FPE_FLTINV: return EXCEPTION_FLT_INVALID_OPERATION;
    case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
    default: return EXCEPTION_FLT_INVALID_OPERATION;
  }
}

uint32_t FaultCode(int signal, const siginfo_t* info) {
  switch (signal) {
    case SIGSEGV:
      return IsInStackGuardZone(info->si_addr) ? EXCEPTION_STACK_OVERFLOW
                                               : EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS: return EXCEPTION_IN_PAGE_ERROR;
    case SIGFPE: return ArithmeticFaultCode(info->si_code);
    default: return EXCEPTION_ILLEGAL_INSTRUCTION;
  }
}

// The faulting instruction, which is what Windows reports as the fault's address (si_addr is
// the data address for memory faults). Architectures not listed here give si_addr.
void* FaultAddress(const siginfo_t* info, void* context) {
  const ucontext_t* state = static_cast<const ucontext_t*>(context);
  (void)info;
  (void)state;
#if defined(__x86_64__)
  return reinterpret_cast<void*>(state->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
  return reinterpret_cast<void*>(state->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
  return reinterpret_cast<void*>(state->uc_mcontext.pc);
#else
  return info->si_addr;
#endif
}

// Makes stack (size bytes, or none when null) the signal stack of the calling thread.
void UseSignalStack(void* stack, size_t size) {
  stack_t settings = {};
  if (stack) {
    settings.ss_sp = stack;
    settings.ss_size = size;
  } else {
    settings.ss_flags = SS_DISABLE;
  }
  sigaltstack(&settings, nullptr);
}

void OnFault(int signal, siginfo_t* info, void* context) {
  if (gInCallback || !gCallback) _exit(-1);
  gInCallback = 1;
  gCallback(FaultCode(signal, info), FaultAddress(info, context));
  _exit(-1);
}

}  // namespace

void InstallFaultHandler(FaultCallback callback) {
  gCallback = callback;
  RecordStackLimit();
  UseSignalStack(gSignalStack, sizeof gSignalStack);

  struct sigaction action = {};
  action.sa_sigaction = OnFault;
  // SA_NODEFER: a fault inside the callback reaches OnFault again (and ends the process with
  // -1) instead of being blocked, which would make the kernel kill the process.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(signal, &action, nullptr);
}

// NOTE: a thread whose signal stack cannot be allocated still gets its faults reported, unless
// its own stack has run out.
cThreadFaultGuard::cThreadFaultGuard() : stack_(malloc(kSignalStackSize)) {
  RecordStackLimit();
  if (stack_) UseSignalStack(stack_, kSignalStackSize);
}

cThreadFaultGuard::~cThreadFaultGuard() {
  if (!stack_) return;
  UseSignalStack(nullptr, 0);
  free(stack_);
}
