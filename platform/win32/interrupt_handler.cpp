// Interruptions on Windows: the system runs console control handlers on a thread of its own,
// so the callback runs there directly; TerminateProcess then ends the run without the library's
// exit processing, which could wait on locks that the interrupted run holds.
#include "platform/interrupt_handler.h"

#include <cstring>

#include "platform/win32_api.h"

namespace {

// Where interruptions go; set once by InstallInterruptHandler.
InterruptCallback gCallback = nullptr;
// How long the last words of a run may wait for a console write.
constexpr DWORD kWriteWaitMilliseconds = 200;

[[noreturn]] void EndRun() {
  if (gCallback) gCallback();
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(-1));
  for (;;) Sleep(INFINITE);
}

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  EndRun();
}

DWORD WINAPI WriteError(LPVOID text) {
  DWORD written = 0;
  const char* bytes = static_cast<const char*>(text);
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), bytes, static_cast<DWORD>(strlen(bytes)), &written,
            nullptr);
  return 0;
}

}  // namespace

void InstallInterruptHandler(InterruptCallback callback) {
  if (gCallback || !callback) return;
  gCallback = callback;
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void EndRunWithClosedOutput() {
  // NOTE: a second thread that finds the output gone meanwhile waits here for the end.
  static volatile LONG ending = 0;
  if (InterlockedExchange(&ending, 1) != 0) {
    for (;;) Sleep(INFINITE);
  }
  EndRun();
}

void LetClosedOutputFailWrites() {}

void WriteErrorWithoutWaiting(const char* text) {
  // A write to a pipe that nobody reads waits for ever: it gets a thread of its own and a
  // moment, and is given up after it (the process is about to end).
  HANDLE writer = CreateThread(nullptr, 0, WriteError, const_cast<char*>(text), 0, nullptr);
  if (!writer) return;
  WaitForSingleObject(writer, kWriteWaitMilliseconds);
  CloseHandle(writer);
}
