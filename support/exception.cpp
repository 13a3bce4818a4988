// The exception classes: numbering, the text setters and the report. The fault and memory
// classes are completed in structured_exception.cpp.
#include "support/exception.h"

#include <cstdio>
#include <cstring>

#include "support/diagnostics_log.h"
#include "support/win32_error_text.h"

namespace {

// Module name shown as the source of each report entry. With kReportLine it is a fixed text, so
// the entry ends in "@ M9909221616(110)" wherever the statement in Report stands.
constexpr char kModule[] = "M9909221616";
constexpr int32_t kReportLine = 110;  // the report statement's line, printed as its location

// Objects of the family made so far on this thread; the last one made carries this number.
thread_local uint32_t gObjectCount = 0;

// Gives the level that ReportAt prints in brackets at the start of the entry.
const char* CategoryName(ExCategory category) {
  // Indexed directly by the category value, so the order must follow ExCategory: kCategoryAbort is
  // 3 and picks "Abort".
  static const char* const kNames[] = {"Info", "Retry", "Cancel", "Abort", "System", "Logic"};
  // SetCategory stores its value unchecked, so a number outside 0 to 5 is caught here, before it
  // can index past the table.
  if (category < kCategoryInfo || category > kCategoryLogic) return "EXCPT";
  return kNames[category];
}

// printf-style into buffer, cut to its size; a null format leaves it empty.
void FormatInto(char* buffer, size_t size, const char* format, va_list args) {
  buffer[0] = '\0';
  if (!format) return;
  // After a failed format the buffer's contents cannot be relied on, so it is emptied again.
  if (vsnprintf(buffer, size, format, args) < 0) buffer[0] = '\0';
}

}  // namespace

// The counter is raised before it is read, so the first object of a thread gets number 1.
cException::cException(const SourceLocation& where, const char* text)
    : category(kCategoryLogic), code(kCodeDefault), thrown(where), number(++gObjectCount) {
  operation[0] = '\0';
  SetErrorText(text);
}

// A copy keeps the whole description but raises the counter, so catching by value would report a
// different number from the object thrown and shift the numbers of later ones.
cException::cException(const cException& other)
    : category(other.category),
      code(other.code),
      thrown(other.thrown),
      caught(other.caught),
      number(++gObjectCount) {
  memcpy(errorText, other.errorText, sizeof errorText);
  memcpy(operation, other.operation, sizeof operation);
}

cException& cException::operator=(const cException& other) {
  category = other.category;
  code = other.code;
  thrown = other.thrown;
  caught = other.caught;
  // memmove, because in a self-assignment source and target are the same array, which memcpy does
  // not allow.
  memmove(errorText, other.errorText, sizeof errorText);
  memmove(operation, other.operation, sizeof operation);
  return *this;
}

cException::~cException() {}

uint32_t ExceptionObjectCount() { return gObjectCount; }

// The next object gets count + 1: after a call with 7 it is number 8.
void ContinueExceptionCount(uint32_t count) { gObjectCount = count; }

void cException::SetCaught(const SourceLocation& where) { caught = where; }

// ReportAt cuts the text at 1023 characters. The two stored texts take at most 255 + 387 = 642 of
// them, which leaves 381 for the labels, numbers and module names.
void cException::Report() {
  SourceLocation location = {kModule, kReportLine};
  ReportAt(location, CategoryName(category),
           "Borvane exception object #%lu\n\t- Error code: %lu (0x%08lX) %s\n"
           "\t- Operation : %s\n\t- Thrown    : %s [%d]\n\t- Caught    : %s [%d]",
           static_cast<unsigned long>(number), static_cast<unsigned long>(code),
           static_cast<unsigned long>(code), errorText, operation, thrown.module,
           static_cast<int>(thrown.line), caught.module, static_cast<int>(caught.line));
}

void cException::SetCategory(ExCategory value) { category = value; }

void cException::SetCode(uint32_t value) { code = value; }

void cException::SetErrorText(const char* text) {
  errorText[0] = '\0';
  if (!text) return;
  // The bounded length stops reading after 255 characters, which leaves the last byte of errorText
  // for the terminator.
  size_t length = strnlen(text, sizeof errorText - 1);
  memcpy(errorText, text, length);
  errorText[length] = '\0';
}

// Reads the stored code, so SetCode has to come first.
void cException::SetErrorTextFromCode() {
  GetWin32ErrorText(code, errorText, static_cast<int>(sizeof errorText));
}

void cException::FormatErrorText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatInto(errorText, sizeof errorText, format, args);
  va_end(args);
}

void cException::FormatOperation(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatOperationV(format, args);
  va_end(args);
}

void cException::FormatOperationV(const char* format, va_list args) {
  FormatInto(operation, sizeof operation, format, args);
}

cExRuntime::cExRuntime(const SourceLocation& where) : cExRuntime(where, "Runtime error") {}

// The base constructor has set category Logic and kCodeDefault; both are replaced here, and
// derived classes replace them again in their own bodies.
cExRuntime::cExRuntime(const SourceLocation& where, const char* text) : cException(where, text) {
  SetCategory(kCategoryAbort);
  SetCode(kCodeRuntimeError);
}

cExRuntime::cExRuntime(const SourceLocation& where, const char* format, va_list args)
    : cExRuntime(where) {
  FormatOperationV(format, args);
}

cExWin32::cExWin32(uint32_t error, const SourceLocation& where) : cExRuntime(where) {
  // The code is stored before the text is looked up from it; the other order would describe
  // kCodeRuntimeError.
  SetCode(error);
  SetErrorTextFromCode();
  SetCategory(kCategoryRetry);
}

cExWin32::cExWin32(uint32_t error, const SourceLocation& where, const char* format,
                   va_list args)
    : cExWin32(error, where) {
  if (format) FormatOperationV(format, args);
}

// The message is formatted into the object's own array, so describing the failure needs no string
// allocated by this class.
cExMemory::cExMemory(int32_t size, const SourceLocation& where)
    : cExRuntime(where, "Insufficient memory") {
  SetCategory(kCategoryAbort);
  SetCode(kCodeMemoryFailure);
  FormatOperation("Memory allocation of %d bytes failed", static_cast<int>(size));
}
