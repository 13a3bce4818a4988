/*
 * Checks that the processor count follows the process's affinity mask, by narrowing the mask to
 * one processor and then restoring it.
 */
#include "platform/usable_processors.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(UsableProcessors, CountsTheAffinityMaskNotTheMachine) {
  DWORD_PTR process = 0, system = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
  EXPECT_GE(UsableProcessorCount(), 1u);
  // Isolates the lowest set bit: 0b1100 gives 0b0100.
  DWORD_PTR lowest = process & (~process + 1);
  ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), lowest));
  EXPECT_EQ(UsableProcessorCount(), 1u);
  SetProcessAffinityMask(GetCurrentProcess(), process);
}

}  // namespace
