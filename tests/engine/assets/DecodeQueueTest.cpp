#include "engine/assets/DecodeQueue.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace tessavel {
namespace {

// A thread pinned to fewer cores than the machine has counts only those: pools sized from it
// do not start more threads than can run at once.
TEST(UsableCores, FollowsTheAffinityMaskNotTheMachine) {
    cpu_set_t original;
    CPU_ZERO(&original);
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(usableCores(), static_cast<unsigned>(CPU_COUNT(&original)));

    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &original)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned pinned = usableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(pinned, 1u);
}

} // namespace
} // namespace tessavel
