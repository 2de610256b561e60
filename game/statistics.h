#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The times of a set of finished games.
struct CGameTimes {
    uint32_t games = 0;
    uint64_t totalSeconds = 0;
    uint32_t bestSeconds = 0; // meaningful once games is above 0

    void Add(uint32_t seconds);
    // The mean time rounded to whole seconds; 0 without games.
    uint32_t AverageSeconds() const;
    bool operator==(const CGameTimes&) const = default;
};

// The finished games of one size and level: all of them, and those solved
// without any aid among them.
struct CStatisticsEntry {
    CGameTimes all;
    CGameTimes unaided;
    bool operator==(const CStatisticsEntry&) const = default;
};

// The player's finished games by size index (0 to 4, 6 x 6 to 14 x 14) and
// difficulty level (1 to 3), kept in a text file of their own:
//   tessarine-statistics 1
//   SIZE LEVEL GAMES TOTAL BEST UNAIDED-GAMES UNAIDED-TOTAL UNAIDED-BEST
// one line for each size and level with games, times in seconds.
class CStatistics {
public:
    static constexpr int SizeClasses = 5;
    static constexpr int Levels = 3;

    // The entry of a size index and level; an empty one outside the ranges.
    const CStatisticsEntry& Entry(int sizeIndex, int level) const;
    // Counts a finished game; ignored outside the ranges.
    void RecordFinishedGame(int sizeIndex, int level, uint32_t seconds, bool aided);
    void Reset();
    bool IsEmpty() const;

    std::string FileText() const;
    // Reads the file's text; false, with the statistics unchanged, when it is
    // not a statistics file or a value is impossible.
    bool ReadFileText(std::string_view text);

    bool operator==(const CStatistics&) const = default;

private:
    std::array<std::array<CStatisticsEntry, Levels>, SizeClasses> m_entries{};
};
