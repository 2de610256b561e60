#include "generator/generate_puzzle.h"

#include "engine/combinations.h"
#include "generator/call_watch.h"
#include "generator/filled_template.h"
#include "generator/processor_count.h"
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

// The documented work limits (tessarine-cli generate --help, docs/performance.md).
constexpr uint32_t DefaultFillingsPerLayout = 200;
constexpr uint32_t DefaultLayoutsPerCall = 20;
constexpr uint64_t DefaultProofNodes = 1000;
// Work units of one grading per cell of the grid (graded requests only).
constexpr uint64_t DefaultGradeWorkPerCell = 40;

// Proofs a call runs on its own thread before it starts proving on workers.
constexpr uint32_t ProofsBeforeWorkers = 8;
// How many fillings may wait for their proofs while the next one is made. A
// few proofs of a layout take a thousand times the usual; filling goes on
// through them, within a few megabytes of waiting fillings (each held twice).
constexpr size_t WaitingFillingBytes = size_t{8} << 20;
size_t ProofsAhead(size_t cells) {
    return std::max<size_t>(32, WaitingFillingBytes / (2 * cells * sizeof(int32_t)));
}

// Worker threads for the proofs: none when the process may use one processor
// only, where workers would only take turns with the filling.
unsigned ProofWorkers() {
    const unsigned processors = AvailableProcessors();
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

} // namespace

uint32_t SecondsNow(uint32_t* place) {
    uint64_t fileTime = 0;
    if (!platform::GetSystemTimeAsFileTime(fileTime)) {
        return place != nullptr ? *place : 0;
    }
    const auto seconds = static_cast<uint32_t>((fileTime - platform::UnixEpochAsFileTime) /
                                               platform::FileTimePerSecond);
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

TWorkLimits DefaultWorkLimits(uint32_t rows, uint32_t columns) {
    // The same proof limit for every size: a unique filling's proof takes at
    // most about 150 nodes on the sizes 6 to 14, a failing one up to millions.
    // A grading's work grows with the grid: the gradings a level accepted took
    // at most about 25 units per cell (9 x 9 Expert, seeds 1-150 and 150 above
    // 10^9); the limit ends the rare ones that would go on far longer.
    return {DefaultFillingsPerLayout, DefaultLayoutsPerCall, DefaultProofNodes,
            DefaultGradeWorkPerCell * rows * columns};
}

namespace {

// One call's way through its layouts.
class TGeneration {
public:
    TGeneration(const TGenerationRequest& request, TRandom& random, std::span<int32_t> out,
                TGenerationStats& counted)
        : m_request(request), m_random(random), m_out(out), m_counted(counted),
          m_start(SecondsNow()), m_watch(request.stop, request.budgetSeconds),
          m_terms{request.work.proofNodes,
                  m_watch.Flag(),
                  static_cast<bool>(request.acceptGrade),
                  request.work.gradeWork,
                  request.grade,
                  request.needsTrial,
                  request.acceptGrade ? request.work.repairs : 0,
                  request.settledOnly},
          m_proofsAhead(ProofsAhead(static_cast<size_t>(request.rows) * request.columns)) {}

    // Proofs still running on the workers are of no use any more.
    ~TGeneration() { m_watch.Raise(); }
    TGeneration(const TGeneration&) = delete;
    TGeneration& operator=(const TGeneration&) = delete;

    TGenerationResult Run();

private:
    // Fills one layout until a filling is accepted, the layout's fillings run
    // out (WorkLimitReached), or the call must end.
    TGenerationResult FillLayout(const TTemplate& layout);
    // Why the call must end now, if it must: the stop, or the time.
    std::optional<TGenerationResult> Ending() const;
    // The verdict of the earliest filling on the workers: nothing while it runs
    // (without wait); otherwise what it means for the call, nothing when the
    // filling is not the puzzle.
    std::optional<std::optional<TGenerationResult>> TakeVerdict(bool wait);
    // Whether the verdict ends the call, and how.
    std::optional<TGenerationResult> Judge(const TProofVerdict& verdict);
    void Accept(const std::vector<int32_t>& values, const TProofVerdict& verdict);

    const TGenerationRequest& m_request;
    TRandom& m_random;
    std::span<int32_t> m_out;
    TGenerationStats& m_counted;
    const uint32_t m_start;
    TCallWatch m_watch;
    const TProofTerms m_terms;
    const size_t m_proofsAhead;
    std::optional<TProofPipeline> m_pipeline;
    std::deque<TFillingInProof> m_inProof;
};

TGenerationResult TGeneration::Run() {
    const bool graded = static_cast<bool>(m_request.acceptGrade);
    for (;;) {
        TTemplate layout;
        if (!layout.Generate(m_request.rows, m_request.columns, m_request.blackTarget, m_random)) {
            platform::DiagnosticsErr() << "Error: Template.Generate() failed!" << std::endl;
            return TGenerationResult::Refused;
        }
        ++m_counted.layoutsTried;
        const TGenerationResult result = FillLayout(layout);
        const uint32_t layouts = m_request.work.layouts;
        if (result != TGenerationResult::WorkLimitReached || !graded ||
            (layouts != 0 && m_counted.layoutsTried >= layouts)) {
            return result;
        }
    }
}

std::optional<TGenerationResult> TGeneration::Ending() const {
    // Whole seconds of the system time, as the first form counted them, and the
    // watch's exact deadline, which also cuts a proof short.
    const uint32_t budget = m_request.budgetSeconds;
    const bool outOfTime = budget != 0 && (SecondsNow() - m_start > budget || m_watch.OutOfTime());
    if (m_request.stop != nullptr && m_request.stop->load()) {
        return TGenerationResult::Stopped;
    }
    if (outOfTime) {
        return TGenerationResult::OutOfTime;
    }
    return std::nullopt;
}

void TGeneration::Accept(const std::vector<int32_t>& values, const TProofVerdict& verdict) {
    const std::vector<int32_t>& puzzle = verdict.repaired.empty() ? values : verdict.repaired;
    std::copy(puzzle.begin(), puzzle.end(), m_out.begin());
    m_counted.grade = verdict.grade;
    m_counted.acceptedProofNodes = verdict.nodes;
}

std::optional<TGenerationResult> TGeneration::Judge(const TProofVerdict& verdict) {
    m_counted.lastProofSeconds = verdict.seconds;
    m_counted.proofSeconds += verdict.seconds;
    m_counted.mostProofNodes = std::max(m_counted.mostProofNodes, verdict.nodes);
    switch (verdict.outcome) {
    case TProofOutcome::Unique:
        if (m_request.acceptGrade && !m_request.acceptGrade(*verdict.grade)) {
            return std::nullopt;
        }
        return TGenerationResult::Generated;
    case TProofOutcome::Stopped:
        return m_request.stop != nullptr && m_request.stop->load() ? TGenerationResult::Stopped
                                                                   : TGenerationResult::OutOfTime;
    case TProofOutcome::Abandoned:
        ++m_counted.proofsAbandoned;
        return std::nullopt;
    case TProofOutcome::Ungraded:
        ++m_counted.gradesAbandoned;
        return std::nullopt;
    case TProofOutcome::Easier:
    case TProofOutcome::Harder:
    case TProofOutcome::NotUnique:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::optional<TGenerationResult>> TGeneration::TakeVerdict(bool wait) {
    std::optional<TProofVerdict> verdict = m_pipeline->TakeEarliest(wait);
    if (!verdict) {
        return std::nullopt;
    }
    platform::DiagnosticsErr() << verdict->err;
    platform::DiagnosticsOut() << verdict->out;
    TFillingInProof filling = std::move(m_inProof.front());
    m_inProof.pop_front();
    const std::optional<TGenerationResult> ending = Judge(*verdict);
    if (ending == TGenerationResult::Generated) {
        // Back to where the generator stood after this filling, as if the
        // fillings made since had never been.
        Accept(filling.values, *verdict);
        m_counted.fillingsTried = filling.fillingsTried;
        m_counted.fillingsCompleted = filling.fillingsCompleted;
        m_random = TRandom(filling.randomState);
    }
    return ending;
}

TGenerationResult TGeneration::FillLayout(const TTemplate& layout) {
    const uint32_t rows = m_request.rows;
    const uint32_t columns = m_request.columns;
    const uint32_t fillingLimit = m_request.work.fillings;
    // The first proofs run on this thread, which is all most calls need. A call
    // that goes on proves on worker threads while it fills, and takes the
    // verdicts in filling order, so that the puzzle, the draws and the
    // diagnostics are those of proving each filling before the next.
    uint32_t triedHere = 0;
    TFilledTemplate filled(layout);
    for (;;) {
        // The budget covers the layout too; a running attempt is cut short only
        // by the watch.
        const std::optional<TGenerationResult> ending = Ending();
        const bool layoutDone = fillingLimit != 0 && triedHere >= fillingLimit;
        if (ending == TGenerationResult::Stopped) {
            return *ending;
        }
        if (ending || layoutDone) {
            // The fillings made so far are all proved, as they would have been.
            while (!m_inProof.empty()) {
                if (const std::optional<TGenerationResult> verdict = *TakeVerdict(true)) {
                    return *verdict;
                }
            }
            return ending.value_or(TGenerationResult::WorkLimitReached);
        }
        ++m_counted.fillingsTried;
        ++triedHere;
        if (!filled.FillDigits(m_random)) {
            continue;
        }
        ++m_counted.fillingsCompleted;

        // Graded calls too: most of their proofs end before any grading, and a
        // call that finds its puzzle early never waits on a worker.
        if (!m_pipeline &&
            (m_counted.fillingsCompleted <= ProofsBeforeWorkers || ProofWorkers() == 0)) {
            const TProofVerdict verdict = ProveFilling(rows, columns, filled.values, m_terms);
            const std::optional<TGenerationResult> result = Judge(verdict);
            if (result == TGenerationResult::Generated) {
                Accept(filled.values, verdict);
            }
            if (result) {
                return *result;
            }
            continue;
        }
        if (!m_pipeline) {
            m_pipeline.emplace(rows, columns, m_terms, ProofWorkers());
        }
        m_inProof.push_back({filled.values, m_counted.fillingsTried, m_counted.fillingsCompleted,
                             m_random.State()});
        // FillDigits starts the next filling afresh, so the values can move.
        m_pipeline->Submit(std::exchange(filled.values, {}));
        // Filling stays a bounded number of proofs ahead; verdicts already in are
        // taken at once.
        for (bool wait = m_inProof.size() > m_proofsAhead; !m_inProof.empty();
             wait = m_inProof.size() > m_proofsAhead) {
            const std::optional<std::optional<TGenerationResult>> verdict = TakeVerdict(wait);
            if (!verdict) {
                break;
            }
            if (*verdict) {
                return **verdict;
            }
        }
    }
}

} // namespace

TGenerationResult GeneratePuzzle(const TGenerationRequest& request, TRandom& random,
                                 std::span<int32_t> out, TGenerationStats* stats) {
    BuildCombinationTables();
    TGenerationStats unrecorded;
    TGenerationStats& counted = stats != nullptr ? *stats : unrecorded;
    counted = {};
    if (request.rows < 2 || request.columns < 2 ||
        out.size() < static_cast<uint64_t>(request.rows) * static_cast<uint64_t>(request.columns)) {
        return TGenerationResult::Refused;
    }
    TGeneration generation(request, random, out, counted);
    return generation.Run();
}

TGenerationResult GeneratePuzzle(const TGenerationRequest& request, std::span<int32_t> out,
                                 TGenerationStats* stats) {
    TRandom random(platform::RandomState());
    const TGenerationResult result = GeneratePuzzle(request, random, out, stats);
    platform::srand(random.State());
    return result;
}

bool GeneratePuzzle(uint32_t rows, uint32_t columns, uint32_t blackTarget, uint32_t budgetSeconds,
                    std::span<int32_t> out, TGenerationStats* stats,
                    const std::atomic<bool>* stop) {
    TGenerationRequest request;
    request.rows = rows;
    request.columns = columns;
    request.blackTarget = blackTarget;
    request.budgetSeconds = budgetSeconds;
    request.stop = stop;
    return GeneratePuzzle(request, out, stats) == TGenerationResult::Generated;
}
