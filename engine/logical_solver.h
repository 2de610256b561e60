#pragma once

#include "engine/board.h"
#include "engine/digit_set.h"
#include "engine/search_limit.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The ways a person narrows a cross-sum puzzle, easiest first. A step of a
// harder technique is only looked for when no easier one applies.
enum class TTechnique : uint8_t {
    SingleCandidate,     // the digits of a cell's two runs have one digit in common
    OneCombination,      // the run's sum over its length can be made only one way
    RunDigits,           // a run's cells can hold only the digits of its combinations
    OnlyPlace,           // a digit every combination needs fits in one cell only
    CombinationRuledOut, // a combination is impossible: one of its digits fits nowhere
    RunSubset,           // k cells of a run hold k digits between them
    RegionSum,           // a closed group of rows (columns) leaves one cell's value
    ShortTrial,          // a digit leads to a contradiction within a few steps
};
inline constexpr int TechniqueCount = 8;

// The technique's name in the command line's and the documents' words, for
// example "one-combination".
std::string_view TechniqueName(TTechnique technique);

// A run as the player sees it: the clue cell heading it, its direction, its sum
// and its cells in order.
struct TClue {
    uint32_t clueCell = 0;
    TDirection direction = TDirection::Down;
    uint32_t sum = 0;
    std::vector<uint32_t> cells;
};

struct TRemoval {
    uint32_t cell = 0;
    TDigitSet digits;
};

// One step of the logical solver: what it looks at, and what follows from it.
struct TLogicalStep {
    TTechnique technique = TTechnique::SingleCandidate;
    // The clues the reasoning reads (indices into TLogicalSolver::Clues()). For
    // RegionSum the first regionClueCount of them are the clues along the
    // region's lines, the rest the crossing clues lying wholly inside it.
    std::vector<uint32_t> clues;
    uint32_t regionClueCount = 0;
    // The cells the reasoning looks at.
    std::vector<uint32_t> cells;
    // SingleCandidate, OnlyPlace, RegionSum: the digit placed. OneCombination:
    // the combination. RunDigits, CombinationRuledOut: the digits left to the
    // run. RunSubset: the subset's digits. ShortTrial: the digit assumed.
    TDigitSet digits;
    // A placement, when placedDigit is not 0.
    uint32_t placedCell = 0;
    unsigned placedDigit = 0;
    // Candidates taken away, per cell.
    std::vector<TRemoval> removals;
    // ShortTrial: the steps the assumption took before it met a contradiction.
    uint32_t trialSteps = 0;
};

// Solves a puzzle step by step as a person would. It keeps, per empty cell, the
// digits not yet ruled out; each step places a digit or rules digits out, and
// every step is sound: on a puzzle whose placed digits are right it never rules
// out a digit of the solution.
//
// It keeps what follows from the candidates (each run's combinations, each
// region's open cells) up to date as steps are applied, and looks again only
// where something changed since it last looked. NextStep follows its trials on
// the solver's own state and puts it back before it returns: a solver is not to
// be used from two threads at once, even through const calls.
class TLogicalSolver {
public:
    // Reads the board's runs and the digits standing in its cells; every empty
    // cell starts with all nine digits. Needs BuildCombinationTables.
    explicit TLogicalSolver(const TBoard& board);
    TLogicalSolver(const TLogicalSolver& other);
    TLogicalSolver(TLogicalSolver&& other) noexcept;
    TLogicalSolver& operator=(const TLogicalSolver& other);
    TLogicalSolver& operator=(TLogicalSolver&& other) noexcept;
    ~TLogicalSolver();

    // Narrows an empty cell's candidates, as the player's pencil marks do.
    void RestrictCandidates(uint32_t cell, TDigitSet allowed);

    // The easiest step that changes something; nothing when the puzzle is
    // solved, contradicts itself, or is beyond the techniques, and nothing
    // once the limit has stopped it (Stopped() then says so). The limit's
    // nodes count the regions and the trial steps looked at, over the
    // solver's life.
    std::optional<TLogicalStep> NextStep() const;
    void SetLimit(const TSearchLimit& limit);
    bool Stopped() const;
    void Apply(const TLogicalStep& step);

    // True when a cell has no candidate left, a run has no combination left,
    // or the board's totals cannot agree: the across sums of a group of runs
    // joined by their cells add up to other than its down sums. A board of
    // that kind gets no step, with none of the limit's nodes spent.
    bool HasContradiction() const;
    bool IsSolved() const;

    const std::vector<TClue>& Clues() const;
    // The clue index of the cell's run in that direction; -1 for none.
    int32_t ClueOf(uint32_t cell, TDirection direction) const;
    int32_t Value(uint32_t cell) const;
    // The candidates that also agree with both runs' combinations.
    TDigitSet Available(uint32_t cell) const;
    uint32_t Rows() const;
    uint32_t Columns() const;

private:
    struct TState;
    std::unique_ptr<TState> m_state;
};

// How hard a puzzle is for a person: the hardest technique its logical solution
// needs and how many steps need it. solved is false when the techniques get
// stuck before the end (the puzzle then needs searching).
struct TGrade {
    bool solved = false;
    TTechnique hardest = TTechnique::SingleCandidate;
    uint32_t hardestSteps = 0;
    uint32_t steps = 0;
    bool stopped = false; // the limit ended the grading first: the rest means nothing
};

// The grade in the command line's words: "only-place (3 of 57 steps)", or
// "search (40 steps by technique)" when the techniques got stuck.
std::string DescribeGrade(const TGrade& grade);

// Grades the board from the digits standing in it. Needs BuildCombinationTables.
// A board that contradicts itself from the start, its totals among them
// (HasContradiction), grades as unsolved after 0 steps.
TGrade GradePuzzle(const TBoard& board, const TSearchLimit& limit = {});
