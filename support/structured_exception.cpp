// Fault descriptions: the named exception codes, the decoding of any other code, and the
// translator that raises a fault as cExWinExcept.
#include "support/structured_exception.h"

#include <cstddef>

#include "support/raise.h"

namespace {

constexpr char kModule[] = "M9909221758";
constexpr int32_t kRaiseLine = 487;  // the translator's raise statement, printed as Thrown

struct ExceptionName {
  uint32_t code;     // structured-exception code
  const char* name;  // its description in reports
};

const ExceptionName kExceptionNames[] = {
    {EXCEPTION_GUARD_PAGE, "Attempt to access guard page"},
    {EXCEPTION_DATATYPE_MISALIGNMENT, "Datatype misalignment"},
    {EXCEPTION_BREAKPOINT, "Debugger breakpoint"},
    {EXCEPTION_SINGLE_STEP, "Single step breakpoint"},
    {EXCEPTION_ACCESS_VIOLATION, "Access violation"},
    {EXCEPTION_IN_PAGE_ERROR, "Illegal page reference"},
    {EXCEPTION_INVALID_HANDLE, "Invalid handle"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, "Attempt to execute illegal instruction"},
    {EXCEPTION_NONCONTINUABLE_EXCEPTION, "Attempt to continue non-continuable exception"},
    {EXCEPTION_INVALID_DISPOSITION, "Illegal exception handler disposition"},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, "Array bounds exceeded"},
    {EXCEPTION_FLT_DENORMAL_OPERAND, "Denormalized floating point operand"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, "Floating point divide by zero"},
    {EXCEPTION_FLT_INEXACT_RESULT, "Inexact floating point result"},
    {EXCEPTION_FLT_INVALID_OPERATION, "Invalid floating point operation"},
    {EXCEPTION_FLT_OVERFLOW, "Floating point overflow"},
    {EXCEPTION_FLT_STACK_CHECK, "Floating point stack underflow or overflow"},
    {EXCEPTION_FLT_UNDERFLOW, "Floating point underflow"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, "Integer divide by zero"},
    {EXCEPTION_INT_OVERFLOW, "Integer overflow"},
    // NOTE: misspelt on purpose: this is the fixed report text.
    {EXCEPTION_PRIV_INSTRUCTION, "Attempt to execute priviliged instruction"},
    {EXCEPTION_STACK_OVERFLOW, "Stack overflow"},
};

const char* FindExceptionName(uint32_t code) {
  for (const ExceptionName& row : kExceptionNames) {
    if (row.code == code) return row.name;
  }
  return nullptr;
}

const char* SeverityName(uint32_t code) {
  bool high = (code & 0x80000000u) != 0;
  bool low = (code & 0x40000000u) != 0;
  if (high && low) return "Error";
  if (high) return "Warning";
  if (low) return "Informational";
  return "Success";
}

// The address as upper-case hex digits, zero-padded to the width of a pointer: eight digits on
// 32-bit Windows, as its %p prints them, and the same rule on 64-bit systems (sixteen).
void FormatAddress(const void* address, char* text) {
  static const char kDigits[] = "0123456789ABCDEF";
  uintptr_t value = reinterpret_cast<uintptr_t>(address);
  const size_t digits = sizeof value * 2;
  for (size_t i = 0; i < digits; ++i) text[i] = kDigits[(value >> (4 * (digits - 1 - i))) & 0xF];
  text[digits] = '\0';
}

}  // namespace

cExWinExcept::cExWinExcept(uint32_t exceptionCode, const void* address,
                           const SourceLocation& where)
    : cExRuntime(where) {
  SetCategory(kCategoryAbort);
  SetCode(exceptionCode);
  char addressText[sizeof(uintptr_t) * 2 + 1];
  FormatAddress(address, addressText);
  if (const char* name = FindExceptionName(exceptionCode)) {
    FormatErrorText("Win32 exception: %s @ %s", name, addressText);
    return;
  }
  const char* source = (exceptionCode & 0x20000000u) ? "Application" : "System";
  int facility = static_cast<int>((exceptionCode >> 16) & 0x1FFF);
  int number = static_cast<int>(exceptionCode & 0xFFFF);
  FormatErrorText("Unknown Win32 exception [%s:%s:%d:%d] @ %s", SeverityName(exceptionCode),
                  source, facility, number, addressText);
}

void TranslateStructuredException(unsigned int code, EXCEPTION_POINTERS* info) {
  SourceLocation location = {kModule, kRaiseLine};
  RaiseWinException(location, code, info->ExceptionRecord->ExceptionAddress);
}

cExWinExcept TranslatedFault(uint32_t code, const void* address) {
  SourceLocation location = {kModule, kRaiseLine};
  return cExWinExcept(code, address, location);
}
