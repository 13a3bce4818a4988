// Process entry: prepares the diagnostics machinery and guards the whole run. An exception that
// leaves usrmain, or a processor fault, is reported to the diagnostics log and ends the run
// with -1.
#include "app/interrupted_run.h"
#include "app/run_driver.h"
#include "platform/console_stream.h"
#include "platform/fault_handler.h"
#include "platform/interrupt_handler.h"
#include "platform/utf8_arguments.h"
#include "support/diagnostics_log.h"
#include "support/exception.h"
#include "support/product.h"
#include "support/uncaught_exception.h"

int main(int argc, char** argv) {
  // Names in any script reach the walk as they were typed.
  argv = Utf8Arguments(argc, argv);
  // A reader at the other end of a pipe sees each line as it is finished.
  LineBufferStandardOutput();
  OpenDiagnosticsLog(kProductName, kBanner);
  // Faults cannot be thrown as exceptions with this toolchain, so they are reported where they
  // arrive, exactly as the handlers below report an escaped exception.
  InstallFaultHandler(EndRunWithFault);
  InstallInterruptHandler(EndInterruptedRun);
  try {
    return usrmain(argc, argv);
  } catch (cException& exception) {
    ReportUncaughtException(&exception);
  } catch (...) {
    ReportUncaughtException(nullptr);
  }
  return kExitException;
}
