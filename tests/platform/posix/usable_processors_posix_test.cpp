/*
 * Checks that the count follows the calling thread's affinity mask: from one up to the mask's size
 * at first, then exactly one while OneCpu narrows it.
 */
#include "platform/usable_processors.h"

#include <gtest/gtest.h>
#include <sched.h>

namespace {

// Pins the calling thread (what sched_getaffinity(0) reads) to its first CPU for the test.
class OneCpu {
 public:
  OneCpu() {
    CPU_ZERO(&saved_);
    sched_getaffinity(0, sizeof saved_, &saved_);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the CPU from the saved mask, since CPU 0 may not be allowed: {2,3} gives {2}. An empty
    // mask makes the pinning fail.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &one);
        break;
      }
    pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  // Later tests on this thread would otherwise stay on one CPU.
  ~OneCpu() { sched_setaffinity(0, sizeof saved_, &saved_); }
  bool Pinned() const { return pinned_; }

 private:
  cpu_set_t saved_;
  bool pinned_ = false;
};

TEST(UsableProcessors, CountsTheAffinityMaskNotTheMachine) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_GE(UsableProcessorCount(), 1u);
  EXPECT_LE(UsableProcessorCount(), static_cast<unsigned>(CPU_COUNT(&all)));
  OneCpu pin;
  ASSERT_TRUE(pin.Pinned());
  EXPECT_EQ(UsableProcessorCount(), 1u);
}

}  // namespace
