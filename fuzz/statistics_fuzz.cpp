// The statistics file, read as the game starts: a text the reader takes must
// be written and read back to the same statistics; one it refuses must leave
// them as they were.
#include "game/statistics.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CStatistics statistics;
    statistics.RecordFinishedGame(1, 2, 30, false);
    const CStatistics before = statistics;
    if (!statistics.ReadFileText(text)) {
        if (!(statistics == before)) {
            __builtin_trap();
        }
        return 0;
    }
    CStatistics again;
    if (!again.ReadFileText(statistics.FileText()) || !(again == statistics)) {
        __builtin_trap();
    }
    for (int sizeIndex = 0; sizeIndex < CStatistics::SizeClasses; ++sizeIndex) {
        for (int level = 1; level <= CStatistics::Levels; ++level) {
            const CStatisticsEntry& entry = statistics.Entry(sizeIndex, level);
            if (entry.all.AverageSeconds() < entry.all.bestSeconds && entry.all.games != 0) {
                __builtin_trap(); // no average below the best time
            }
        }
    }
    return 0;
}
