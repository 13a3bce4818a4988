// The exception classes: numbering, the fields each class sets, text cuts and the report.
#include "support/exception.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32_api.h"
#include "support/diagnostics_log_fixture.h"
#include "support/raise.h"
#include "support/win32_error_text.h"

namespace {

// Builds exception objects directly and through the Raise functions, then checks their fields and
// the entry that Report() writes to the diagnostics log. Object numbers come from one running
// count that copies advance too, so tests compare numbers with each other instead of with fixed
// values, and building any extra object in between shifts the result. kHere is the throw location
// the objects are given, with a caught location added only by SetCaught.
const SourceLocation kHere = {"MA012312359", 42};

// The number that the next object of the family will take.
uint32_t NextNumber() { return cException(kHere, nullptr).Number() + 1; }

TEST(Exception, CopyIsANewNumberWithEveryOtherField) {
  cExRuntime original(kHere, "some text");
  original.FormatOperation("op %d", 7);
  original.SetCaught({"M9905281706", 69});
  // Must directly follow the original, because any object built in between would take the number
  // expected for the copy.
  cExRuntime copy(original);
  EXPECT_EQ(copy.Number(), original.Number() + 1);
  EXPECT_EQ(copy.Category(), original.Category());
  EXPECT_EQ(copy.Code(), original.Code());
  EXPECT_STREQ(copy.ErrorText(), "some text");
  EXPECT_STREQ(copy.Operation(), "op 7");
  EXPECT_STREQ(copy.Thrown().module, "MA012312359");
  EXPECT_EQ(copy.Caught().line, 69);
  // With the original at n, the copy is n + 1 and the probe n + 2, so NextNumber() returns n + 3,
  // which is the copy's number plus 2.
  EXPECT_EQ(NextNumber(), copy.Number() + 2) << "the probe takes one number itself";
}

TEST(Exception, EachClassSetsItsCategoryCodeAndTexts) {
  char fileNotFound[256];
  // The wording of the message belongs to the system, so the expected text is looked up instead of
  // written out.
  GetWin32ErrorText(ERROR_FILE_NOT_FOUND, fileNotFound, sizeof fileNotFound);
  struct Case {
    const char* name;
    // Held by value as the base class, so derived objects are sliced when stored. The checks still
    // work because category, code and texts are read through cException itself.
    cException object;
    ExCategory category;
    uint32_t code;
    std::string errorText;
    std::string operation;
  } cases[] = {
      {"cException", cException(kHere, "text"), kCategoryLogic, 0xC7AA0000, "text", ""},
      {"cException null text", cException(kHere, nullptr), kCategoryLogic, 0xC7AA0000, "", ""},
      {"cExRuntime", cExRuntime(kHere), kCategoryAbort, 0xC7AA000A, "Runtime error", ""},
      {"cExRuntime text", cExRuntime(kHere, "odd"), kCategoryAbort, 0xC7AA000A, "odd", ""},
      {"cExWin32", cExWin32(ERROR_FILE_NOT_FOUND, kHere), kCategoryRetry, 2, fileNotFound, ""},
      {"cExMemory", cExMemory(320, kHere), kCategoryAbort, 0xC7AA000B, "Insufficient memory",
       "Memory allocation of 320 bytes failed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.object.Category(), c.category) << c.name;
    // cExWin32 carries the Win32 error itself as its code, 2 here, while the other classes use
    // codes that begin with 0xC7AA.
    EXPECT_EQ(c.object.Code(), c.code) << c.name;
    EXPECT_EQ(c.object.ErrorText(), c.errorText) << c.name;
    EXPECT_EQ(c.object.Operation(), c.operation) << c.name;
    EXPECT_STREQ(c.object.Thrown().module, "MA012312359") << c.name;
    EXPECT_EQ(c.object.Thrown().line, 42) << c.name;
    EXPECT_STREQ(c.object.Caught().module, "") << c.name;
    EXPECT_EQ(c.object.Caught().line, 0) << c.name;
  }
}

TEST(Exception, TextsAreCutToTheirFields) {
  cException error(kHere, std::string(300, 'e').c_str());
  EXPECT_EQ(std::string(error.ErrorText()), std::string(255, 'e'));
  error.FormatOperation("%s", std::string(400, 'o').c_str());
  EXPECT_EQ(std::string(error.Operation()), std::string(387, 'o'));
  // The first 255 characters are all 'f', so the "-1" at the end of the formatted text is lost.
  error.FormatErrorText("%s-%d", std::string(260, 'f').c_str(), 1);
  EXPECT_EQ(std::string(error.ErrorText()), std::string(255, 'f'));
  // A null format empties the field instead of keeping the earlier text.
  error.FormatErrorText(nullptr);
  error.FormatOperation(nullptr);
  EXPECT_STREQ(error.ErrorText(), "");
  EXPECT_STREQ(error.Operation(), "");
}

// The raised object is the one the handler sees: no copy took a number in between.
TEST(Exception, RaiseFunctionsThrowTheObjectTheyBuild) {
  try {
    RaiseRuntimeError(kHere, "Cannot create directory %s", "out");
  } catch (cExRuntime& error) {
    // If the caught object is n, the probe takes n + 1 and the result is n + 2. A copy made while
    // throwing would raise it to n + 3. Catching by reference matters, since catching by value
    // would make such a copy.
    EXPECT_EQ(NextNumber(), error.Number() + 2);
    EXPECT_STREQ(error.ErrorText(), "Runtime error");
    EXPECT_STREQ(error.Operation(), "Cannot create directory out");
  }
  try {
    RaiseRuntimeError(kHere, nullptr);
  } catch (cException& error) {
    // Caught as the base class, the object still has the runtime error's code, and a null format
    // gives an empty operation.
    EXPECT_EQ(error.Code(), 0xC7AA000Au);
    EXPECT_STREQ(error.Operation(), "");
  }
  try {
    // RaiseWin32Error is given no code and takes it from the last error, so nothing may come
    // between these two calls.
    SetLastError(ERROR_ACCESS_DENIED);
    RaiseWin32Error(kHere, "SetCurrentDirectory(%s)", "C:\\x");
  } catch (cExWin32& error) {
    EXPECT_EQ(error.Code(), static_cast<uint32_t>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(error.Category(), kCategoryRetry);
    EXPECT_STREQ(error.Operation(), "SetCurrentDirectory(C:\\x)");
  }
  try {
    RaiseMemoryError(kHere, 1280);
  } catch (cExRuntime& error) {
    // A handler for cExRuntime also receives memory errors, and the cast shows that the object
    // thrown is a whole cExMemory.
    EXPECT_NE(dynamic_cast<cExMemory*>(&error), nullptr);
    EXPECT_STREQ(error.Operation(), "Memory allocation of 1280 bytes failed");
  }
}

using ExceptionReportTest = DiagnosticsLogTest;

TEST_F(ExceptionReportTest, ReportHasFiveLines) {
  Open();
  cExRuntime error(kHere);
  error.Report();
  std::string number = std::to_string(error.Number());
  EXPECT_EQ(Entries(), "[Abort]\tBorvane exception object #" + number +
                           "\n"
                           "\t- Error code: 3349807114 (0xC7AA000A) Runtime error\n"
                           "\t- Operation : \n"
                           "\t- Thrown    : MA012312359 [42]\n"
                           "\t- Caught    :  [0] @ M9909221616(110)\n");
}

TEST_F(ExceptionReportTest, LevelIsTheCategoryName) {
  struct Case {
    // An int, so that the values 6 and -1, which have no category name, can be cast to ExCategory;
    // both are reported as "EXCPT".
    int category;
    const char* level;
  } cases[] = {{0, "Info"},   {1, "Retry"},  {2, "Cancel"}, {3, "Abort"},
               {4, "System"}, {5, "Logic"},  {6, "EXCPT"},  {-1, "EXCPT"}};
  for (const Case& c : cases) {
    Open();
    cException error(kHere, "text");
    error.SetCategory(static_cast<ExCategory>(c.category));
    error.SetCaught({"M9905281706", 69});
    error.Report();
    std::string entries = Entries();
    // Matches only at the start of the entry and stops before the object number, which depends on
    // how many objects were built earlier.
    EXPECT_EQ(entries.rfind(std::string("[") + c.level + "]\tBorvane exception object #", 0), 0u)
        << c.category << ": " << entries;
    EXPECT_NE(entries.find("\t- Caught    : M9905281706 [69] @ M9909221616(110)\n"),
              std::string::npos)
        << entries;
  }
}

}  // namespace
