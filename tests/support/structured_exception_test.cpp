// Fault descriptions: the named codes, the decoding of other codes and the translator's raise.
#include "support/structured_exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The value fits in 32 bits, so the same six digits appear with 4-byte and 8-byte pointers. It is
// only printed, never dereferenced.
void* const kAddress = reinterpret_cast<void*>(static_cast<uintptr_t>(0x4010AF));

// The address as reports print it: upper-case hex as wide as a pointer.
std::string AddressText() {
  // A pointer prints two digits per byte and 4010AF takes six of them: 2 zeros go in front with
  // 4-byte pointers, 10 with 8-byte ones.
  return std::string(sizeof(void*) * 2 - 6, '0') + "4010AF";
}

// The decoded rows split the code by bits: 31-30 severity, 29 source, 28-16 facility, 15-0 number.
// For 0xC7AAFFFF the top bits 11 give Error, bit 29 is clear and gives System, 0x07AA gives 1962
// and 0xFFFF gives 65535. 0x10000000 shows that bit 28 counts towards the facility, as 4096.
TEST(StructuredException, NamedAndDecodedCodes) {
  struct Case {
    uint32_t code;
    // Ends just before the address, which the loop appends because its width depends on the
    // platform.
    std::string text;
  } cases[] = {
      // named codes
      {0xC0000005, "Win32 exception: Access violation @ "},
      {0xC0000094, "Win32 exception: Integer divide by zero @ "},
      {0xC00000FD, "Win32 exception: Stack overflow @ "},
      {0x80000001, "Win32 exception: Attempt to access guard page @ "},
      {0xC0000096, "Win32 exception: Attempt to execute priviliged instruction @ "},
      // decoded: severity, source, facility (13 bits), number
      {0xE0000001, "Unknown Win32 exception [Error:Application:0:1] @ "},
      {0x40010005, "Unknown Win32 exception [Informational:System:1:5] @ "},
      {0x10000000, "Unknown Win32 exception [Success:System:4096:0] @ "},
      {0x80000007, "Unknown Win32 exception [Warning:System:0:7] @ "},
      {0xC7AAFFFF, "Unknown Win32 exception [Error:System:1962:65535] @ "},
  };
  const SourceLocation where = {"MA101010101", 3};
  for (const Case& c : cases) {
    cExWinExcept fault(c.code, kAddress, where);
    EXPECT_EQ(fault.ErrorText(), c.text + AddressText()) << std::hex << c.code;
    EXPECT_EQ(fault.Code(), c.code);
    EXPECT_EQ(fault.Category(), kCategoryAbort);
    EXPECT_STREQ(fault.Operation(), "");
  }
}

TEST(StructuredException, NullAddressIsAllZeros) {
  // Zero is padded to the full pointer width too, 8 or 16 digits, rather than printed as a single
  // 0.
  cExWinExcept fault(0xC0000005, nullptr, SourceLocation());
  EXPECT_EQ(fault.ErrorText(),
            "Win32 exception: Access violation @ " + std::string(sizeof(void*) * 2, '0'));
}

TEST(StructuredException, TranslatorRaisesAtItsOwnLocation) {
  EXCEPTION_RECORD record = {};
  record.ExceptionCode = 0xC0000005;
  record.ExceptionAddress = kAddress;
  EXCEPTION_POINTERS pointers = {&record, nullptr};
  try {
    TranslateStructuredException(0xC0000005, &pointers);
  } catch (cExRuntime& error) {
    // The handler catches the base class by reference, so this cast shows that the raised object
    // keeps its derived type.
    cExWinExcept* fault = dynamic_cast<cExWinExcept*>(&error);
    // ASSERT leaves the test here on a null pointer, before the lines below dereference it.
    ASSERT_NE(fault, nullptr);
    EXPECT_EQ(fault->Code(), 3221225477u);
    EXPECT_STREQ(fault->Thrown().module, "M9909221758");
    EXPECT_EQ(fault->Thrown().line, 487);
    EXPECT_EQ(fault->ErrorText(), "Win32 exception: Access violation @ " + AddressText());
    // TranslatedFault returns the fault instead of raising it; both routes must give the same
    // location and text.
    cExWinExcept built = TranslatedFault(0xC0000005, kAddress);
    EXPECT_STREQ(built.Thrown().module, "M9909221758");
    EXPECT_EQ(built.Thrown().line, 487);
    EXPECT_STREQ(built.ErrorText(), fault->ErrorText());
  }
}

}  // namespace
