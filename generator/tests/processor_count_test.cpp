/*
 * Checks how a processor count is derived from cgroup text and quotas, using fixed strings, and
 * that the count for the running machine stays within its bounds.
 */
#include "generator/processor_count.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(ProcessorCount, ReadsCgroupQuotas) {
    struct TCase {
        std::string_view cpuMax;
        std::optional<unsigned> processors;
    };
    // Quota over period is rounded up: 150000 / 100000 gives 2 and 50000 / 100000 gives 1. A zero
    // period or unreadable text gives no count.
    for (const auto& [text, processors] :
         {TCase{"max 100000\n", std::nullopt}, TCase{"200000 100000\n", 2u},
          TCase{"150000 100000", 2u}, TCase{"50000 100000\n", 1u}, TCase{"", std::nullopt},
          TCase{"garbage", std::nullopt}, TCase{"100000 0", std::nullopt}}) {
        EXPECT_EQ(ProcessorsOfCpuMax(text), processors) << text;
    }
    EXPECT_EQ(ProcessorsOfQuota(-1, 100000), std::nullopt) << "cgroup v1: no quota";
    EXPECT_EQ(ProcessorsOfQuota(300000, 100000), 3u);
}

TEST(ProcessorCount, FindsTheCpuControllersGroup) {
    const TCpuGroups v2 = CpuGroupsOf("0::/user.slice/session-2.scope\n");
    EXPECT_EQ(v2.unified, "/user.slice/session-2.scope");
    EXPECT_EQ(v2.cpu, "");

    const TCpuGroups v1 = CpuGroupsOf("12:pids:/a\n4:cpu,cpuacct:/docker/42\n3:cpuset:/\n"
                                      "1:name=systemd:/docker/42\n0::/\n");
    EXPECT_EQ(v1.cpu, "/docker/42");
    EXPECT_EQ(v1.unified, "/");
    EXPECT_EQ(CpuGroupsOf("2:cpuacct:/x\nbroken line\n").cpu, "") << "cpuacct is not cpu";
}

TEST(ProcessorCount, CountsAtLeastOneAndNoMoreThanTheMachineHas) {
    const unsigned processors = AvailableProcessors();
    EXPECT_GE(processors, 1u);
    // hardware_concurrency may return 0 when the number is unknown, so the bound is raised to 1.
    EXPECT_LE(processors, std::max(std::thread::hardware_concurrency(), 1u));
}

} // namespace
