/*
 * Takes the smaller of two limits on how many threads can run at once: the size of the scheduler's
 * affinity mask and the tightest CPU quota of the process's control groups. The text of
 * /proc/self/cgroup is split into group paths, each path is walked up to its mount folder, and the
 * quota files met on the way are turned into whole processors. A file that is missing or holds no
 * number simply yields no quota, so the affinity count then stands alone.
 */
#include "generator/processor_count.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Parsing stops at the first character that is not a digit, so the newline ending a kernel file
// does no harm: "-1\n" gives -1. Empty text, "max" and values beyond 64 bits give nothing.
std::optional<int64_t> ReadInteger(std::string_view text) {
    int64_t value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc{} || end == text.data()) {
        return std::nullopt;
    }
    return value;
}

// A file that cannot be opened gives an empty string, which the parsers turn into no quota.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

unsigned AffinityProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
    }
    // Reached when the mask cannot be read, for instance when the kernel's mask is larger than
    // cpu_set_t; hardware_concurrency may return 0, hence the floor of 1.
    return std::max(std::thread::hardware_concurrency(), 1u);
}

// The smallest quota of the group at path under the hierarchy's root and of
// its parents, read by quotaIn from one folder.
template <typename TQuotaIn>
std::optional<unsigned> GroupQuota(const std::filesystem::path& root, std::string_view group,
                                   const TQuotaIn& quotaIn) {
    std::optional<unsigned> smallest;
    // The leading slash has to go: joining root with an absolute path would discard root.
    std::filesystem::path relative = std::filesystem::path(group).relative_path();
    for (;;) {
        const std::optional<unsigned> quota = quotaIn(root / relative);
        if (quota && (!smallest || *quota < *smallest)) {
            smallest = quota;
        }
        // Tested after the read, so that root itself is read too: "/a/b" reads a/b, then a, then
        // root.
        if (relative.empty()) {
            return smallest;
        }
        relative = relative.parent_path();
    }
}

std::optional<unsigned> CgroupProcessors() {
    // The paths in cpu are views into this string, which must outlive them.
    const std::string groups = FileText("/proc/self/cgroup");
    const TCpuGroups cpu = CpuGroupsOf(groups);
    std::optional<unsigned> quota;
    const auto keep = [&quota](std::optional<unsigned> found) {
        if (found && (!quota || *found < *quota)) {
            quota = found;
        }
    };
    if (!cpu.unified.empty()) {
        keep(GroupQuota("/sys/fs/cgroup", cpu.unified, [](const std::filesystem::path& folder) {
            return ProcessorsOfCpuMax(FileText(folder / "cpu.max"));
        }));
    }
    if (!cpu.cpu.empty()) {
        for (const char* mount : {"/sys/fs/cgroup/cpu", "/sys/fs/cgroup/cpu,cpuacct"}) {
            keep(GroupQuota(mount, cpu.cpu, [](const std::filesystem::path& folder) {
                const std::optional<int64_t> microseconds =
                    ReadInteger(FileText(folder / "cpu.cfs_quota_us"));
                const std::optional<int64_t> period =
                    ReadInteger(FileText(folder / "cpu.cfs_period_us"));
                // A v1 quota of -1 means no limit, and ProcessorsOfQuota turns it into nothing.
                return microseconds && period ? ProcessorsOfQuota(*microseconds, *period)
                                              : std::nullopt;
            }));
        }
    }
    return quota;
}

} // namespace

std::optional<unsigned> ProcessorsOfQuota(int64_t quota, int64_t period) {
    if (quota <= 0 || period <= 0) {
        return std::nullopt;
    }
    // 150000 over 100000 gives 249999 / 100000 = 2, and 50000 over 100000 gives 1.
    return static_cast<unsigned>(std::max<int64_t>(1, (quota + period - 1) / period));
}

std::optional<unsigned> ProcessorsOfCpuMax(std::string_view text) {
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int64_t> quota = ReadInteger(text.substr(0, space));
    std::string_view rest = text.substr(space + 1);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == ' ')) {
        rest.remove_suffix(1);
    }
    const std::optional<int64_t> period = ReadInteger(rest);
    return quota && period ? ProcessorsOfQuota(*quota, *period) : std::nullopt;
}

TCpuGroups CpuGroupsOf(std::string_view procCgroup) {
    TCpuGroups groups;
    while (!procCgroup.empty()) {
        // A last line without a newline runs to the end of the text.
        const size_t end = std::min(procCgroup.find('\n'), procCgroup.size());
        const std::string_view line = procCgroup.substr(0, end);
        procCgroup.remove_prefix(std::min(end + 1, procCgroup.size()));
        // hierarchy-ID:controller-list:path
        const size_t first = line.find(':');
        const size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) {
            continue;
        }
        const std::string_view id = line.substr(0, first);
        std::string_view controllers = line.substr(first + 1, second - first - 1);
        // Colons after the second stay part of the path.
        const std::string_view path = line.substr(second + 1);
        if (id == "0" && controllers.empty()) {
            groups.unified = path;
            continue;
        }
        while (!controllers.empty()) {
            const size_t comma = std::min(controllers.find(','), controllers.size());
            // Whole names are compared, so "cpuset" or "cpuacct" alone does not match, while
            // "cpu,cpuacct" does.
            if (controllers.substr(0, comma) == "cpu") {
                groups.cpu = path;
            }
            controllers.remove_prefix(std::min(comma + 1, controllers.size()));
        }
    }
    return groups;
}

unsigned AvailableProcessors() {
    // The static's initializer runs once even when threads race here; later changes of mask or
    // quota go unnoticed.
    static const unsigned processors = [] {
        const unsigned affinity = AffinityProcessors();
        const std::optional<unsigned> quota = CgroupProcessors();
        return quota ? std::min(affinity, *quota) : affinity;
    }();
    return processors;
}
