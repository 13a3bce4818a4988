// Processor and operating-system faults as exceptions of the family: the translator that raises
// a fault as cExWinExcept, and the same object built for callers that must not throw.
#pragma once

#include <cstdint>

#include "platform/win32_api.h"
#include "support/exception.h"

// Raises the fault that info describes as cExWinExcept, thrown at the translator's own location
// ("M9909221758", line 487). Never returns.
[[noreturn]] void TranslateStructuredException(unsigned int code, EXCEPTION_POINTERS* info);

// The cExWinExcept that TranslateStructuredException throws for code at address, for a fault
// handler that cannot throw (a signal handler, or a structured exception under g++).
cExWinExcept TranslatedFault(uint32_t code, const void* address);
