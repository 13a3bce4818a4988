// Interruptions on Windows: the system runs console control handlers on a thread of its own,
// so the callback runs there directly; TerminateProcess then ends the run without the library's
// exit processing, which could wait on locks that the interrupted run holds.
#include "platform/interrupt_handler.h"

#include "platform/win32_api.h"

namespace {

// Where interruptions go; set once by InstallInterruptHandler.
InterruptCallback gCallback = nullptr;

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  gCallback();
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(-1));
  return TRUE;
}

}  // namespace

void InstallInterruptHandler(InterruptCallback callback) {
  if (gCallback || !callback) return;
  gCallback = callback;
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}
