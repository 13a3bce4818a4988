// The end of a run: an escaped exception, and processor faults raised on purpose in a child
// process, are reported alike and end the process with -1.
#include "support/uncaught_exception.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "platform/fault_handler.h"
#include "support/diagnostics_log_fixture.h"
#include "support/product.h"

namespace {

std::string AbnormalEndMessage() {
  return std::string("----- The application ended abnormally with an exception.\n\n") +
         "Please consult the diagnostic log for more information,\n" +
         "or contact technical support <" + kSupportEmail + ">. -----\n\n" + kProductName + "\n";
}

using UncaughtExceptionTest = DiagnosticsLogTest;

TEST_F(UncaughtExceptionTest, ExceptionIsStampedAndReported) {
  Open();
  cExRuntime error({"MA003291702", 71});
  testing::internal::CaptureStderr();
  ReportUncaughtException(&error);
  EXPECT_EQ(Unix(testing::internal::GetCapturedStderr()), AbnormalEndMessage());
  EXPECT_EQ(Entries(), "[Error]\tException not caught by usrmain() @ M9905281706(68)\n"
                       "[Abort]\tBorvane exception object #" + std::to_string(error.Number()) +
                       "\n\t- Error code: 3349807114 (0xC7AA000A) Runtime error\n"
                       "\t- Operation : \n"
                       "\t- Thrown    : MA003291702 [71]\n"
                       "\t- Caught    : M9905281706 [69] @ M9909221616(110)\n");
}

TEST_F(UncaughtExceptionTest, OtherExceptionGetsOneEntry) {
  Open();
  testing::internal::CaptureStderr();
  ReportUncaughtException(nullptr);
  EXPECT_EQ(Unix(testing::internal::GetCapturedStderr()), AbnormalEndMessage());
  EXPECT_EQ(Entries(), "[Error]\tUnknown exception not caught by usrmain() @ M9905281706(77)\n");
}

// Faults. The child writes its log to a fixed directory below the working directory: where
// death tests start the test program anew (Windows), the child must find the same place.

volatile int gZero = 0;
volatile int gSink = 0;
volatile int gDividend = 7;  // not 1: 1 / x compiles to a comparison without a division
int* volatile gNowhere = nullptr;
volatile int gDepthLimit = 1 << 30;

void AccessViolation() { *gNowhere = 1; }
void IntegerDivisionByZero() { gSink = gDividend / gZero; }
int Recurse(int depth) {
  volatile char frame[1024];
  frame[depth % sizeof frame] = static_cast<char>(depth);
  return depth < gDepthLimit ? Recurse(depth + 1) + frame[0] : 0;
}
void StackOverflow() { gSink = Recurse(0); }
void AccessViolationOnAStartedThread() {
  std::thread worker([] {
    cThreadFaultGuard guard;
    AccessViolation();
  });
  worker.join();
}

std::string FaultLogDirectory() {
  return (std::filesystem::current_path() / "fault_report_test").generic_string();
}

void FaultWithReport(void (*fault)()) {
  OpenDiagnosticsLogIn(FaultLogDirectory().c_str(), "Quillet", "Test banner");
  InstallFaultHandler(EndRunWithFault);
  fault();
}

bool EndedWithMinusOne(int status) {
  return testing::ExitedWithCode(255)(status) || testing::ExitedWithCode(-1)(status);
}

// Runs fault in a child and checks its report; codeText is the error-code line's start.
void ExpectFaultReport(void (*fault)(), const std::string& codeText) {
  std::filesystem::create_directories(FaultLogDirectory());
  std::string log = FaultLogDirectory() + "/Quillet.log";
  std::remove(log.c_str());
  EXPECT_EXIT(FaultWithReport(fault), EndedWithMinusOne,
              "The application ended abnormally with an exception");
  std::string text = Unix(ReadBytes(log));
  std::regex report(
      "[^]*Diagnostics log file opened on [^\n]*\n"
      "\\[Error\\]\tException not caught by usrmain\\(\\) @ M9905281706\\(68\\)\n"
      "\\[Abort\\]\tBorvane exception object #\\d+\n"
      "\t- Error code: " + codeText + " @ [0-9A-F]{" + std::to_string(sizeof(void*) * 2) + "}\n"
      "\t- Operation : \n"
      "\t- Thrown    : M9909221758 \\[487\\]\n"
      "\t- Caught    : M9905281706 \\[69\\] @ M9909221616\\(110\\)\n"
      "Diagnostics log file closed on [^\n]*\n={77}\n");
  EXPECT_TRUE(std::regex_match(text, report)) << text;
  std::filesystem::remove_all(FaultLogDirectory());
}

TEST(FaultReport, AccessViolation) {
  ExpectFaultReport(AccessViolation,
                    "3221225477 \\(0xC0000005\\) Win32 exception: Access violation");
}

TEST(FaultReport, IntegerDivisionByZero) {
  ExpectFaultReport(IntegerDivisionByZero,
                    "3221225620 \\(0xC0000094\\) Win32 exception: Integer divide by zero");
}

TEST(FaultReport, StackOverflow) {
  ExpectFaultReport(StackOverflow, "3221225725 \\(0xC00000FD\\) Win32 exception: Stack overflow");
}

// A worker of a parallel walk faults on a thread of its own.
TEST(FaultReport, AccessViolationOnAStartedThread) {
  ExpectFaultReport(AccessViolationOnAStartedThread,
                    "3221225477 \\(0xC0000005\\) Win32 exception: Access violation");
}

}  // namespace
