#include "generator/generate_puzzle.h"

#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/solver.h"
#include "generator/filled_template.h"
#include "generator/template.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ostream>

namespace {

struct TBlackTargets {
    uint32_t cellLimit;
    std::array<uint32_t, 3> byLevel;
};

// Rows by grid size: the first row whose limit reaches the grid's cell count.
constexpr std::array<TBlackTargets, 8> BlackTargets{{
    {1, {99, 99, 99}},
    {36, {99, 8, 6}},
    {64, {99, 13, 8}},
    {81, {99, 20, 15}},
    {100, {99, 25, 22}},
    {144, {99, 45, 42}},
    {196, {99, 68, 62}},
    {999, {999, 999, 999}},
}};
constexpr uint32_t NoTarget = 9999;

// File time of 1 January 1970, 00:00 UTC, and file-time units per second.
constexpr uint64_t UnixEpochAsFileTime = 116444736000000000ull;
constexpr uint64_t FileTimePerSecond = 10000000ull;

} // namespace

uint32_t SecondsNow(uint32_t* place) {
    uint64_t fileTime = 0;
    if (!platform::GetSystemTimeAsFileTime(fileTime)) {
        return place != nullptr ? *place : 0;
    }
    const auto seconds =
        static_cast<uint32_t>((fileTime - UnixEpochAsFileTime) / FileTimePerSecond);
    if (place != nullptr) {
        *place = seconds;
    }
    return seconds;
}

uint32_t BlackTargetFor(uint32_t width, uint32_t height, uint32_t level) {
    if (level < 1 || level > 3) {
        return NoTarget;
    }
    const uint64_t cells = static_cast<uint64_t>(width) * height;
    // The first row, for a single cell, is looked at only by grids of one cell or none.
    const auto first = cells <= 1 ? BlackTargets.begin() : BlackTargets.begin() + 1;
    const auto row = std::find_if(first, BlackTargets.end(),
                                  [cells](const TBlackTargets& t) { return t.cellLimit >= cells; });
    return row == BlackTargets.end() ? NoTarget : row->byLevel[level - 1];
}

bool GeneratePuzzle(uint32_t rows, uint32_t columns, uint32_t blackTarget, uint32_t budgetSeconds,
                    std::span<int32_t> out, TGenerationStats* stats,
                    const std::atomic<bool>* stop) {
    BuildCombinationTables();
    if (rows < 2 || columns < 2 ||
        out.size() < static_cast<uint64_t>(rows) * static_cast<uint64_t>(columns)) {
        return false;
    }
    TGenerationStats unrecorded;
    TGenerationStats& counted = stats != nullptr ? *stats : unrecorded;
    counted = {};
    const uint32_t start = SecondsNow();

    TTemplate layout;
    if (!layout.Generate(rows, columns, blackTarget)) {
        platform::DiagnosticsErr() << "Error: Template.Generate() failed!" << std::endl;
        return false;
    }

    bool unique = false;
    while (!unique) {
        // The budget covers the layout too; a running attempt is never cut short.
        if ((budgetSeconds != 0 && SecondsNow() - start > budgetSeconds) ||
            (stop != nullptr && stop->load())) {
            break;
        }
        ++counted.fillingsTried;
        TFilledTemplate filled(layout);
        if (!filled.FillDigits()) {
            continue;
        }
        ++counted.fillingsCompleted;

        TBoard board;
        board.BuildFromTemplate(rows, columns, filled.values.data());
        uint32_t count = 0;
        TBoard unused;
        const auto proofStart = std::chrono::steady_clock::now();
        FillObviousTest(board);
        CountSolutions(board, 0, count, false, unused);
        counted.lastProofSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - proofStart).count();
        counted.proofSeconds += counted.lastProofSeconds;

        if (count == 1) {
            std::copy(filled.values.begin(), filled.values.end(), out.begin());
            unique = true;
        }
    }
    return unique;
}
