// The case tables of the special handler tests, and a replacement of the non-throwing array
// allocation that can be told to fail for one size.
#include "special_case_fixture.h"

#include <gtest/gtest.h>

#include <new>

#include "test_support/clean_string.h"
#include "test_support/line_ends.h"

namespace {

std::size_t gFailingSize = 0;  // the allocation size that fails; 0 when none does


}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (gFailingSize != 0 && size == gFailingSize) return nullptr;
  try {
    return ::operator new[](size);
  } catch (...) {
    return nullptr;
  }
}

cFailingCopies::cFailingCopies(std::size_t size) { gFailingSize = size; }
cFailingCopies::~cFailingCopies() { gFailingSize = 0; }

void ExpectSpecialCases(const std::vector<SpecialCase>& cases) {
  for (const SpecialCase& c : cases) {
    CleanOptions options;
    options.clean = c.clean;
    options.fix = c.fix;
    CleanResult result = CleanString(c.source, options);
    EXPECT_TRUE(result.cleaned) << c.name;
    EXPECT_EQ(result.output, WithCrLf(c.expected)) << c.name;
    EXPECT_EQ(result.report, c.report) << c.name;
  }
}
