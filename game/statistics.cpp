/*
 * Counts finished games by size and level and turns the counts into text and back. Each entry
 * holds two sets of times, and every unaided game is also in the full set, a relation that
 * RecordFinishedGame keeps and ReadFileText demands. FileText leaves out entries without games,
 * and the reader refuses such lines, so the two must change together. Reading fills a separate
 * object that replaces the current one only after the last line has passed.
 */
#include "game/statistics.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {
constexpr std::string_view Header = "tessarine-statistics 1";
constexpr size_t NumbersPerLine = 8;

// Levels start at 1 while the array starts at 0, so callers subtract 1 once this check has passed.
bool InRange(int sizeIndex, int level) {
    return sizeIndex >= 0 && sizeIndex < CStatistics::SizeClasses && level >= 1 &&
           level <= CStatistics::Levels;
}

// The line's numbers; false when a token is not a plain decimal number.
bool ReadNumbers(std::string_view line, std::vector<uint64_t>& numbers) {
    // The caller reuses one vector for all lines, so numbers of the line before must go.
    numbers.clear();
    size_t position = 0;
    while (position < line.size()) {
        if (line[position] == ' ') {
            ++position;
            continue;
        }
        // find gives npos for the last token, which min turns into the end of the line.
        const size_t end = std::min(line.find(' ', position), line.size());
        uint64_t value = 0;
        const char* first = line.data() + position;
        const char* last = line.data() + end;
        const auto [stop, error] = std::from_chars(first, last, value);
        // A value beyond 64 bits sets error, and "12x" stops before last. A sign is refused too,
        // as from_chars takes no minus for an unsigned type and no plus at all.
        if (error != std::errc() || stop != last) {
            return false;
        }
        numbers.push_back(value);
        position = end;
    }
    return true;
}

// A set of times that finished games can give: none of them shorter than the
// best, and none longer than the clock counts.
bool Plausible(const CGameTimes& times) {
    if (times.games == 0) {
        return times.totalSeconds == 0 && times.bestSeconds == 0;
    }
    // Widened to 64 bits before multiplying, where the product of two 32-bit values fits. Three
    // games with a best of 50 need a total of at least 150, so 140 is refused.
    return static_cast<uint64_t>(times.bestSeconds) * times.games <= times.totalSeconds &&
           times.totalSeconds <= static_cast<uint64_t>(UINT32_MAX) * times.games;
}
} // namespace

void CGameTimes::Add(uint32_t seconds) {
    if (games == UINT32_MAX) {
        return; // more games than can be counted: the times stay those of the counted ones
    }
    // The first game sets the best time outright; min against the initial 0 would keep 0 for good.
    bestSeconds = games == 0 ? seconds : std::min(bestSeconds, seconds);
    ++games;
    totalSeconds += seconds;
}

uint32_t CGameTimes::AverageSeconds() const {
    if (games == 0) {
        return 0;
    }
    // Rounded half up without adding to the total, which may be near 2^64.
    const uint64_t whole = totalSeconds / games;
    // With 3 games the limit below is 3 - 1 = 2, so a rest of 1 rounds down and 2 rounds up. With
    // 4 games it is 2, exactly half, which rounds up.
    const uint64_t rest = totalSeconds % games;
    const uint64_t average = whole + (rest >= games - games / 2 ? 1 : 0);
    return static_cast<uint32_t>(std::min<uint64_t>(average, UINT32_MAX));
}

const CStatisticsEntry& CStatistics::Entry(int sizeIndex, int level) const {
    // Returned by reference, so it has to outlive the call.
    static const CStatisticsEntry none;
    if (!InRange(sizeIndex, level)) {
        return none;
    }
    return m_entries[static_cast<size_t>(sizeIndex)][static_cast<size_t>(level - 1)];
}

void CStatistics::RecordFinishedGame(int sizeIndex, int level, uint32_t seconds, bool aided) {
    if (!InRange(sizeIndex, level)) {
        return;
    }
    CStatisticsEntry& entry =
        m_entries[static_cast<size_t>(sizeIndex)][static_cast<size_t>(level - 1)];
    entry.all.Add(seconds);
    if (!aided) {
        entry.unaided.Add(seconds);
    }
}

void CStatistics::Reset() {
    m_entries = {};
}

bool CStatistics::IsEmpty() const {
    // A game finished in 0 seconds still makes this false, because its count differs from the
    // default.
    return *this == CStatistics{};
}

std::string CStatistics::FileText() const {
    std::string text(Header);
    text += '\n';
    for (int sizeIndex = 0; sizeIndex < SizeClasses; ++sizeIndex) {
        for (int level = 1; level <= Levels; ++level) {
            const CStatisticsEntry& entry = Entry(sizeIndex, level);
            if (entry.all.games == 0) {
                continue;
            }
            for (const uint64_t value :
                 {uint64_t(sizeIndex), uint64_t(level), uint64_t(entry.all.games),
                  entry.all.totalSeconds, uint64_t(entry.all.bestSeconds),
                  uint64_t(entry.unaided.games), entry.unaided.totalSeconds,
                  uint64_t(entry.unaided.bestSeconds)}) {
                text += std::to_string(value);
                text += ' ';
            }
            // The space after the last number becomes the line's end. A line "0 1 2 300 120 1 180
            // 180" tells of two games taking 300 seconds together, the best 120, one of them
            // unaided in 180.
            text.back() = '\n';
        }
    }
    return text;
}

bool CStatistics::ReadFileText(std::string_view text) {
    CStatistics read;
    bool first = true;
    std::vector<uint64_t> numbers;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; min then keeps the removal within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (first) {
            // The header must be the very first line, so a blank line before it is refused. A
            // header alone is valid and gives empty statistics.
            if (line != Header) {
                return false;
            }
            first = false;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        if (!ReadNumbers(line, numbers) || numbers.size() != NumbersPerLine) {
            return false;
        }
        constexpr uint64_t Most = UINT32_MAX;
        // Checked before the numbers serve as indexes or are narrowed to 32 bits. The totals,
        // numbers 3 and 6, are 64-bit fields and are bounded by Plausible instead.
        if (numbers[0] >= SizeClasses || numbers[1] < 1 || numbers[1] > Levels ||
            numbers[2] > Most || numbers[4] > Most || numbers[5] > Most || numbers[7] > Most) {
            return false;
        }
        CStatisticsEntry& entry = read.m_entries[numbers[0]][numbers[1] - 1];
        if (entry.all.games != 0) {
            return false; // the same size and level twice
        }
        entry.all = {static_cast<uint32_t>(numbers[2]), numbers[3],
                     static_cast<uint32_t>(numbers[4])};
        entry.unaided = {static_cast<uint32_t>(numbers[5]), numbers[6],
                         static_cast<uint32_t>(numbers[7])};
        // A line must have games, which also lets the duplicate check above rely on a nonzero
        // count. The unaided games are part of all games, so they cannot be more, take longer in
        // total or have a better best time.
        if (entry.all.games == 0 || !Plausible(entry.all) || !Plausible(entry.unaided) ||
            entry.unaided.games > entry.all.games ||
            entry.unaided.totalSeconds > entry.all.totalSeconds ||
            (entry.unaided.games != 0 && entry.unaided.bestSeconds < entry.all.bestSeconds)) {
            return false;
        }
    }
    if (first) {
        return false; // an empty file
    }
    *this = read;
    return true;
}
