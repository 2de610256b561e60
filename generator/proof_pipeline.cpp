#include "generator/proof_pipeline.h"

#include "engine/board.h"
#include "engine/logical_solver.h"
#include "engine/solver.h"
#include "generator/filling_repair.h"
#include "generator/shifted_rectangle.h"
#include "platform/diagnostics.h"

#include <chrono>
#include <sstream>

namespace {

// The search of a proof; false when the terms ended it before its answer.
bool SearchWithin(TBoard& board, uint32_t& count, const TProofTerms& terms, TSearchStats& stats,
                  TBoard& first, bool keepFirst) {
    return CountSolutions(board, 0, count, keepFirst, first, &stats, {terms.stop, terms.nodeLimit});
}

// The white cells where a second solution differs from the filling: those of
// the smallest solution when that is not the filling, otherwise every cell
// the first placements left open.
void FindDiffering(const std::vector<int32_t>& filling, const TBoard& opened, const TBoard& first,
                   std::vector<uint32_t>& differing) {
    differing.clear();
    for (uint32_t cell = 0; cell < filling.size(); ++cell) {
        if (filling[cell] > 0 && first.cells[cell] != filling[cell]) {
            differing.push_back(cell);
        }
    }
    if (!differing.empty()) {
        return;
    }
    for (uint32_t cell = 0; cell < filling.size(); ++cell) {
        if (filling[cell] > 0 && opened.cells[cell] == CellEmpty) {
            differing.push_back(cell);
        }
    }
}

// A grade can take seconds on a large board: the work limit and the call's
// stop end it.
TGrade GradeOf(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling,
               const TProofTerms& terms) {
    TBoard clues;
    clues.BuildFromTemplate(rows, columns, filling.data());
    const TSearchLimit limit{terms.stop, terms.gradeWork};
    return terms.grade ? terms.grade(clues, limit) : GradePuzzle(clues, limit);
}

// With differing, a filling with a second solution also gives the cells
// where that solution differs from it.
TProofOutcome Prove(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling,
                    const TProofTerms& terms, std::optional<TGrade>& grade, uint64_t& nodes,
                    bool& settledByRevision, std::vector<uint32_t>* differing = nullptr) {
    // Most fillings that fail have a second solution this close to them (four or
    // six digits moved); finding it costs a fraction of a search, and every search
    // of such a filling ends in a verdict that rejects it too: not unique, or
    // abandoned at the node limit. A filling to be repaired needs the cells of
    // the search's second solution, so it is searched.
    if (differing == nullptr && HasShortShiftCycle(rows, columns, filling)) {
        return TProofOutcome::NotUnique;
    }
    TBoard board;
    board.BuildFromTemplate(rows, columns, filling.data());
    uint32_t count = 0;
    FillObviousTest(board);
    TSearchStats stats;
    TBoard first;
    const bool finished = SearchWithin(board, count, terms, stats, first, differing != nullptr);
    nodes = stats.nodes;
    settledByRevision = finished && stats.nodes == 0 && stats.exactNarrowings == 0;
    if (finished) {
        if (count != 1) {
            if (differing != nullptr) {
                FindDiffering(filling, board, first, *differing);
            }
            return TProofOutcome::NotUnique;
        }
        // Settled by the cheap revision alone, the filling needs no trial.
        if (terms.graded && terms.needsTrial && settledByRevision) {
            return TProofOutcome::Easier;
        }
        if (terms.graded && terms.settledOnly && !settledByRevision) {
            return TProofOutcome::Harder;
        }
        if (terms.graded) {
            grade = GradeOf(rows, columns, filling, terms);
            if (grade->stopped) {
                grade.reset();
                return terms.stop != nullptr && terms.stop->load() ? TProofOutcome::Stopped
                                                                   : TProofOutcome::Ungraded;
            }
        }
        return TProofOutcome::Unique;
    }
    if (terms.stop != nullptr && terms.stop->load()) {
        return TProofOutcome::Stopped;
    }
    // At the node limit. The logical solver solving the clue board to the end
    // would prove the filling unique too, but on such boards it takes up to a
    // hundred thousand times as long as the limited search, and cannot be stopped.
    return TProofOutcome::Abandoned;
}

} // namespace

TProofVerdict ProveFilling(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling,
                           const TProofTerms& terms) {
    TProofVerdict verdict;
    const auto start = std::chrono::steady_clock::now();
    if (terms.repairs == 0) {
        verdict.outcome = Prove(rows, columns, filling, terms, verdict.grade, verdict.nodes,
                                verdict.settledByRevision);
    } else {
        // Each repair changes a digit where a second solution differs and
        // proves the changed filling again, which costs far less than a new
        // filling where unique fillings are rare.
        std::vector<int32_t> values = filling;
        std::vector<uint32_t> differing;
        TRandom random = RepairRandomOf(filling);
        for (uint32_t repair = 0;; ++repair) {
            verdict.outcome = Prove(rows, columns, values, terms, verdict.grade, verdict.nodes,
                                    verdict.settledByRevision, &differing);
            if (verdict.outcome != TProofOutcome::NotUnique || repair == terms.repairs ||
                !RepairFilling(rows, columns, values, differing, random)) {
                break;
            }
        }
        if (verdict.outcome == TProofOutcome::Unique && values != filling) {
            verdict.repaired = std::move(values);
        }
    }
    verdict.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return verdict;
}

bool ProveUnique(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling,
                 double& seconds) {
    const TProofVerdict verdict = ProveFilling(rows, columns, filling, {});
    seconds = verdict.seconds;
    return verdict.outcome == TProofOutcome::Unique;
}

TProofPipeline::TProofPipeline(uint32_t rows, uint32_t columns, const TProofTerms& terms,
                               unsigned workers)
    : m_rows(rows), m_columns(columns), m_terms(terms),
      m_pool(
          workers, [this](std::vector<int32_t>& filling) { return ProveAside(filling); },
          TPoolWaking::WhenBehind) {}

TProofVerdict TProofPipeline::ProveAside(const std::vector<int32_t>& filling) const {
    TProofVerdict verdict;
    std::ostringstream err;
    std::ostringstream out;
    {
        const platform::DiagnosticsRedirect redirect(err, out);
        verdict = ProveFilling(m_rows, m_columns, filling, m_terms);
    }
    verdict.err = err.str();
    verdict.out = out.str();
    return verdict;
}
