// Over Linux: the CPUs of the affinity mask, fewer when the cgroup's CPU quota allows fewer.
#include "platform/usable_processors.h"

#include <sched.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The whole CPUs the cgroup (v2) quota allows, rounded up; 0 when there is no quota.
unsigned QuotaProcessors() {
  FILE* file = fopen("/sys/fs/cgroup/cpu.max", "r");
  if (!file) return 0;
  char quota[32] = {};
  unsigned long long period = 0;
  int fields = fscanf(file, "%31s %llu", quota, &period);
  fclose(file);
  if (fields != 2 || period == 0) return 0;
  unsigned long long allowed = 0;
  if (sscanf(quota, "%llu", &allowed) != 1) return 0;  // "max": no quota
  unsigned long long whole = (allowed + period - 1) / period;
  return whole == 0 ? 1 : static_cast<unsigned>(whole);
}

}  // namespace

unsigned UsableProcessorCount() {
  unsigned count = 0;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) count = static_cast<unsigned>(CPU_COUNT(&set));
  if (count == 0) {
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    count = online > 0 ? static_cast<unsigned>(online) : 1;
  }
  unsigned quota = QuotaProcessors();
  if (quota != 0 && quota < count) count = quota;
  return count;
}
