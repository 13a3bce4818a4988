// The end of a run that an exception escaped from: the diagnostics report and the abnormal-end
// message. Shared by main's handlers and the fault callback, so a fault that cannot be thrown
// is reported exactly like an escaped cException.
#pragma once

#include <cstdint>

#include "support/exception.h"

// Exit code of a run that an exception (or a fault) ended.
constexpr int kExitException = -1;

// Reports an exception that left usrmain: for a cException, the entry "Exception not caught by
// usrmain()", the catch location and the object's report; for anything else (null), "Unknown
// exception not caught by usrmain()". Then the abnormal-end message goes to standard error.
void ReportUncaughtException(cException* exception);

// The fault callback: reports the fault as the translator would have raised it, as an escaped
// exception, and ends the process with exit code -1.
[[noreturn]] void EndRunWithFault(uint32_t code, void* address);
