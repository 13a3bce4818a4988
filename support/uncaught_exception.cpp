// The entry point's handling of an exception that ended the run.
#include "support/uncaught_exception.h"

#include <cstdio>
#include <cstdlib>

#include "support/diagnostics_log.h"
#include "support/held_output.h"
#include "support/product.h"
#include "support/structured_exception.h"

namespace {

// The entry point's module tag and the lines of its handler, printed as locations.
constexpr char kEntryModule[] = "M9905281706";
constexpr int32_t kReportLine = 68;         // "Exception not caught by usrmain()"
constexpr int32_t kCaughtLine = 69;         // where a cException is stamped as caught
constexpr int32_t kUnknownReportLine = 77;  // "Unknown exception not caught by usrmain()"

void WriteAbnormalEndMessage() {
  char text[512];
  snprintf(text, sizeof text,
           "The application ended abnormally with an exception.\n\n"
           "Please consult the diagnostic log for more information,\n"
           "or contact technical support <%s>.",
           kSupportEmail);
  fprintf(stderr, "----- %s -----\n\n%s\n", text, kProductName);
}

}  // namespace

void ReportUncaughtException(cException* exception) {
  if (exception) {
    gSourceLocation = {kEntryModule, kReportLine};
    ReportError("Exception not caught by usrmain()");
    exception->SetCaught({kEntryModule, kCaughtLine});
    exception->Report();
  } else {
    gSourceLocation = {kEntryModule, kUnknownReportLine};
    ReportError("Unknown exception not caught by usrmain()");
  }
  WriteAbnormalEndMessage();
}

// exit, not _exit: the diagnostics log gets its closing lines and the run log its buffered
// text, as when main returns -1.
void EndRunWithFault(uint32_t code, void* address) {
  WriteOutBeforeFault();
  cExWinExcept fault = TranslatedFault(code, address);
  ReportUncaughtException(&fault);
  fflush(stderr);
  exit(kExitException);
}
