#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The processors this process may keep busy: those of its affinity mask
// (sched_getaffinity), fewer when its control group's CPU quota allows less
// (cgroup v2 cpu.max, v1 cpu.cfs_quota_us over cpu.cfs_period_us, the group's
// and every parent's), at least 1. Worked out once per process.
unsigned AvailableProcessors();

// A quota of quota microseconds per period as whole processors, rounded up;
// nothing for no quota (a quota or period of 0 or below).
std::optional<unsigned> ProcessorsOfQuota(int64_t quota, int64_t period);
// The same from the text of a cgroup v2 cpu.max file, "max 100000" or
// "150000 100000"; nothing for "max" or text that is not a quota.
std::optional<unsigned> ProcessorsOfCpuMax(std::string_view text);
// The control group paths of the CPU controller in the text of
// /proc/self/cgroup: the v2 path (line "0::PATH") or the v1 one (the line
// whose controllers include "cpu"); empty when there is none.
struct TCpuGroups {
    std::string_view unified;
    std::string_view cpu;
};
TCpuGroups CpuGroupsOf(std::string_view procCgroup);
