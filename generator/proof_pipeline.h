#pragma once

#include "engine/logical_solver.h"
#include "generator/ordered_pool.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How the generator proves a filling.
struct TProofTerms {
    uint64_t nodeLimit = 0;                  // 0: the search runs to its end
    const std::atomic<bool>* stop = nullptr; // ends a proof in flight
    bool graded = false;                     // grade every filling proved unique
    uint64_t gradeWork = 0;                  // the work limit of a grading; 0: none
    std::function<TGrade(const TBoard&, const TSearchLimit&)> grade; // GradePuzzle when empty
    bool needsTrial = false; // pass over, ungraded, a unique filling settled by the cheap revision
    uint32_t repairs = 0;    // digits a proof may change where a second solution differs
    bool settledOnly =
        false; // pass over, ungraded, a unique filling the cheap revision leaves open
};

enum class TProofOutcome {
    Unique,    // the filling may be the puzzle
    NotUnique, // a second solution, or none
    Abandoned, // the search reached the node limit: counted as not unique
    Ungraded,  // unique, but its grading reached the work limit: not taken
    Easier,    // unique, but proved without a search node where a trial is needed
    Harder,    // unique, but the cheap revision left it open where no search node may be
    Stopped,   // the stop flag ended the proof: nothing is known
};

// What the proof of one filling found, with the diagnostics it wrote, so that
// they can be written where and when a proof on the caller's thread would have.
struct TProofVerdict {
    TProofOutcome outcome = TProofOutcome::NotUnique;
    std::optional<TGrade> grade; // graded proofs of unique fillings
    uint64_t nodes = 0;          // of the search, when it ran
    // The search's cheap revision alone settled the filling: no node and no
    // digit that only the exact revision of runs took out.
    bool settledByRevision = false;
    // The filling proved unique when repairs changed it; empty otherwise.
    std::vector<int32_t> repaired;
    double seconds = 0;
    std::string err;
    std::string out;
};

// Proves a filling as the generator does: FillObviousTest and CountSolutions
// within the node limit. A graded proof also grades the clue board of a unique
// filling. With repairs, a filling whose clues allow a second solution is
// repaired (RepairFilling) and proved again, up to that many times; the
// verdict is that of the last filling proved, which it holds when that one is
// unique and not the one handed in. Writes the
// proof's diagnostics to the calling thread's streams.
TProofVerdict ProveFilling(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling,
                           const TProofTerms& terms);

// Whether a filling's clues allow that filling alone, as a plain proof without
// limits finds it. seconds is the time the proof took.
bool ProveUnique(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling,
                 double& seconds);

// Proves fillings on worker threads while the generator goes on filling. The
// proofs draw no random numbers, so running them ahead changes nothing but the
// time; the verdicts come back in the order the fillings were handed in.
// Destroying it stops the workers once their current proofs end; proofs not
// begun are dropped.
class TProofPipeline {
public:
    TProofPipeline(uint32_t rows, uint32_t columns, const TProofTerms& terms, unsigned workers);

    void Submit(std::vector<int32_t> filling) { m_pool.Submit(std::move(filling)); }
    // The verdict of the earliest filling handed in and not yet taken. Without
    // wait, nothing when that proof has not ended; nothing when none is pending.
    std::optional<TProofVerdict> TakeEarliest(bool wait) { return m_pool.TakeEarliest(wait); }

private:
    // Proves on a worker, keeping the proof's diagnostics with its verdict.
    TProofVerdict ProveAside(const std::vector<int32_t>& filling) const;

    const uint32_t m_rows;
    const uint32_t m_columns;
    const TProofTerms m_terms;
    TOrderedPool<std::vector<int32_t>, TProofVerdict> m_pool;
};
