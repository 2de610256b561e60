#include "generator/generate_puzzle.h"

#include "engine/combinations.h"
#include "generator/filled_template.h"
#include "generator/proof_pipeline.h"
#include "generator/template.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/random.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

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

// Proofs a call runs on its own thread before it starts proving on workers.
constexpr uint32_t ProofsBeforeWorkers = 8;
// How many fillings may wait for their proofs while the next one is made. A
// few proofs of a layout take a thousand times the usual; filling goes on
// through them, within a few megabytes of waiting fillings (each held twice).
constexpr size_t WaitingFillingBytes = size_t{8} << 20;
size_t ProofsAhead(size_t cells) {
    return std::max<size_t>(32, WaitingFillingBytes / (2 * cells * sizeof(int32_t)));
}

// Worker threads for the proofs: none on a machine with one processor.
unsigned ProofWorkers() {
    const unsigned processors = std::thread::hardware_concurrency();
    return processors > 1 ? std::min(processors - 1, 4u) : 0;
}

// A filling whose proof runs on a worker, with what the call had counted and
// the random sequence's state when it was made.
struct TFillingInProof {
    std::vector<int32_t> values;
    uint32_t fillingsTried = 0;
    uint32_t fillingsCompleted = 0;
    uint32_t randomState = 0;
};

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

    // The first proofs run on this thread, which is all most calls need. A call
    // that goes on proves on worker threads while it fills, and takes the
    // verdicts in filling order, so that the puzzle, the draws and the
    // diagnostics are those of proving each filling before the next.
    std::optional<TProofPipeline> pipeline;
    std::deque<TFillingInProof> inProof;
    const size_t proofsAhead = ProofsAhead(static_cast<size_t>(rows) * columns);
    // Nothing while the earliest proof runs (without wait); otherwise whether its
    // filling is the puzzle, which is then written out.
    const auto takeVerdict = [&](bool wait) -> std::optional<bool> {
        std::optional<TProofVerdict> verdict = pipeline->TakeEarliest(wait);
        if (!verdict) {
            return std::nullopt;
        }
        platform::DiagnosticsErr() << verdict->err;
        platform::DiagnosticsOut() << verdict->out;
        counted.lastProofSeconds = verdict->seconds;
        counted.proofSeconds += verdict->seconds;
        TFillingInProof filling = std::move(inProof.front());
        inProof.pop_front();
        if (!verdict->unique) {
            return false;
        }
        // Back to where the generator stood after this filling, as if the
        // fillings made since had never been.
        std::copy(filling.values.begin(), filling.values.end(), out.begin());
        counted.fillingsTried = filling.fillingsTried;
        counted.fillingsCompleted = filling.fillingsCompleted;
        platform::srand(filling.randomState);
        return true;
    };

    TFilledTemplate filled(layout);
    for (;;) {
        // The budget covers the layout too; a running attempt is never cut short.
        const bool outOfTime = budgetSeconds != 0 && SecondsNow() - start > budgetSeconds;
        if (stop != nullptr && stop->load()) {
            return false;
        }
        if (outOfTime) {
            // The fillings made so far are all proved, as they would have been.
            while (!inProof.empty()) {
                if (takeVerdict(true).value_or(false)) {
                    return true;
                }
            }
            return false;
        }
        ++counted.fillingsTried;
        if (!filled.FillDigits()) {
            continue;
        }
        ++counted.fillingsCompleted;

        if (!pipeline &&
            (counted.fillingsCompleted <= ProofsBeforeWorkers || ProofWorkers() == 0)) {
            const bool unique = ProveUnique(rows, columns, filled.values, counted.lastProofSeconds);
            counted.proofSeconds += counted.lastProofSeconds;
            if (unique) {
                std::copy(filled.values.begin(), filled.values.end(), out.begin());
                return true;
            }
            continue;
        }
        if (!pipeline) {
            pipeline.emplace(rows, columns, ProofWorkers());
        }
        inProof.push_back({filled.values, counted.fillingsTried, counted.fillingsCompleted,
                           platform::RandomState()});
        // FillDigits starts the next filling afresh, so the values can move.
        pipeline->Submit(std::exchange(filled.values, {}));
        // Filling stays a bounded number of proofs ahead; verdicts already in are
        // taken at once.
        for (bool wait = inProof.size() > proofsAhead; !inProof.empty();
             wait = inProof.size() > proofsAhead) {
            const std::optional<bool> unique = takeVerdict(wait);
            if (!unique) {
                break;
            }
            if (*unique) {
                return true;
            }
        }
    }
}
