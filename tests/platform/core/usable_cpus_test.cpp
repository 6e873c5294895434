#include <gtest/gtest.h>

#include <sched.h>

#include "platform/core/usable_cpus.h"

namespace {

// Held to fewer CPUs (as `taskset` does), the count follows; the test's thread gets its own set back.
TEST(UsableCpus, CountsTheCpusThisThreadMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
  EXPECT_EQ(engine::UsableCpus(), CPU_COUNT(&all));

  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  const int held = engine::UsableCpus();
  ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
  EXPECT_EQ(held, 1);
}

}  // namespace
