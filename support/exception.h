// The exception family of the tool. Every failure that stops an operation is thrown as one of
// these self-contained, numbered objects; main catches them by reference to cException and
// writes the report to the diagnostics log. Raising is done by the functions in raise.h.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "support/source_location.h"

// The class of a failure; its name is the level of the report entry.
enum ExCategory : int32_t {
  kCategoryInfo = 0,
  kCategoryRetry = 1,
  kCategoryCancel = 2,
  kCategoryAbort = 3,
  kCategorySystem = 4,
  kCategoryLogic = 5,
};

// Application error codes: severity bits both set, customer bit set, facility 0x7AA.
constexpr uint32_t kCodeDefault = 0xC7AA0000;        // every cException to begin with
constexpr uint32_t kCodeRuntimeError = 0xC7AA000A;   // cExRuntime
constexpr uint32_t kCodeMemoryFailure = 0xC7AA000B;  // cExMemory

// The root of the family. Copies are new objects: each construction, copy construction
// included, takes the next number of the object counter of its thread.
class cException {
 public:
  // Category Logic, code kCodeDefault, thrown at where, not yet caught, no operation; the
  // error text as SetErrorText(text) makes it.
  cException(const SourceLocation& where, const char* text);
  cException(const cException& other);
  // Assignment copies every field but the number: the object keeps its identity.
  cException& operator=(const cException& other);
  virtual ~cException();

  void SetCaught(const SourceLocation& where);
  // Writes the numbered five-line report to the diagnostics log at the level of the category.
  void Report();
  void SetCategory(ExCategory category);
  void SetCode(uint32_t code);
  // Copies at most 255 characters of text; a null text empties the error text.
  void SetErrorText(const char* text);
  // The error text becomes the Win32 message text of the code.
  void SetErrorTextFromCode();
  // printf-style into the error text, cut to 255 characters; a null format empties it.
  void FormatErrorText(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // printf-style into the operation text, cut to 387 characters; a null format empties it.
  void FormatOperation(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatOperationV(const char* format, va_list args);

  ExCategory Category() const { return category; }
  uint32_t Code() const { return code; }
  const SourceLocation& Thrown() const { return thrown; }
  const SourceLocation& Caught() const { return caught; }
  const char* ErrorText() const { return errorText; }
  const char* Operation() const { return operation; }
  uint32_t Number() const { return number; }

 private:
  ExCategory category;     // class of the failure; its name is the report's level
  uint32_t code;           // application, Win32 or structured-exception code
  SourceLocation thrown;   // the raise site
  SourceLocation caught;   // the handler; empty until SetCaught
  char errorText[256];     // text describing the code, at most 255 characters
  char operation[388];     // the operation that failed, at most 387 characters; may be empty
  uint32_t number;         // serial number of this object, from 1 in a run
};

// A runtime error found by the tool itself: category Abort, code kCodeRuntimeError.
class cExRuntime : public cException {
 public:
  // Error text "Runtime error".
  explicit cExRuntime(const SourceLocation& where);
  cExRuntime(const SourceLocation& where, const char* text);
  // Error text "Runtime error" and the operation formatted from format and args.
  cExRuntime(const SourceLocation& where, const char* format, va_list args);
};

// A failed Win32 call: category Retry, the last-error code and its system text.
class cExWin32 : public cExRuntime {
 public:
  cExWin32(uint32_t error, const SourceLocation& where);
  // Also formats the operation when format is not null.
  cExWin32(uint32_t error, const SourceLocation& where, const char* format, va_list args);
};

// A processor or operating-system fault: category Abort, the exception code, and a text that
// names the fault and the address where it happened.
class cExWinExcept : public cExRuntime {
 public:
  cExWinExcept(uint32_t exceptionCode, const void* address, const SourceLocation& where);
};

// A failed allocation of size bytes: category Abort, code kCodeMemoryFailure.
class cExMemory : public cExRuntime {
 public:
  cExMemory(int32_t size, const SourceLocation& where);
};

// How many objects of the family this thread has made (the counter the next one continues).
uint32_t ExceptionObjectCount();
// Makes this thread's counter count on from count: a worker thread that takes over a file from
// the main thread numbers its objects as the main thread would have in a serial run.
void ContinueExceptionCount(uint32_t count);
