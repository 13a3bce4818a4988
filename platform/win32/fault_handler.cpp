// Processor faults on Windows: an unhandled-exception filter receives every structured
// exception that no handler took and hands its code and address to the callback.
#include "platform/fault_handler.h"

#include "platform/win32_api.h"

namespace {

// Where faults go; set once by InstallFaultHandler.
FaultCallback gCallback = nullptr;
// Set while the callback runs, so that a fault inside it ends the process at once.
volatile LONG gInCallback = 0;
// The fault being reported by the helper thread; it lives on the faulting thread's stack,
// which waits until the process ends.
const EXCEPTION_RECORD* gOverflowRecord = nullptr;
// Stack of the helper thread that reports a stack overflow.
constexpr SIZE_T kReportStackSize = 256 * 1024;

void RunCallback(const EXCEPTION_RECORD* record) {
  gCallback(static_cast<uint32_t>(record->ExceptionCode), record->ExceptionAddress);
}

DWORD WINAPI ReportOverflow(LPVOID) {
  RunCallback(gOverflowRecord);
  ExitProcess(static_cast<UINT>(-1));
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info) {
  if (InterlockedExchange(&gInCallback, 1) != 0 || !gCallback) ExitProcess(static_cast<UINT>(-1));
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (record->ExceptionCode == EXCEPTION_STACK_OVERFLOW) {
    // The overflowed stack has too little room left for the report (Wine keeps none back even
    // with SetThreadStackGuarantee), so a thread with a stack of its own makes it.
    gOverflowRecord = record;
    HANDLE helper = CreateThread(nullptr, kReportStackSize, ReportOverflow, nullptr, 0, nullptr);
    if (helper) WaitForSingleObject(helper, INFINITE);
    ExitProcess(static_cast<UINT>(-1));
  }
  RunCallback(record);
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace

// An unhandled-exception filter rather than a vectored handler: exceptions that some code
// handles itself (the system's own probing, for one) never reach it.
void InstallFaultHandler(FaultCallback callback) {
  gCallback = callback;
  SetUnhandledExceptionFilter(OnUnhandledException);
}

cThreadFaultGuard::cThreadFaultGuard() : stack_(nullptr) {}

cThreadFaultGuard::~cThreadFaultGuard() {}
