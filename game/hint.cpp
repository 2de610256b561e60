// Hints that teach: the logical solver's next step on the player's board, in
// the player's words.
#include "game/hint.h"

#include "engine/combinations.h"
#include "game/line_text.h"
#include "generator/graded_levels.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <numeric>

namespace {

// "1, 2, 3" or, joined by " + ", the digits of a combination.
std::string DigitList(TDigitSet digits, std::string_view separator = ", ") {
    // Digits come out ascending whatever order they were added in: the set of 7 and 9 with " + "
    // gives "7 + 9". An empty set gives an empty string.
    std::string text;
    for (unsigned digit = 1; digit <= 9; ++digit) {
        if (digits.Has(digit)) {
            if (!text.empty()) {
                text += separator;
            }
            text += std::to_string(digit);
        }
    }
    return text;
}

// Packs a cell's marks into the form TDigitSet is built from, bit d for digit d: marks 2 and 5
// give 4 + 32 = 36. Slot 0 is not read, so bit 0 stays clear and a result of 0 means no marks.
uint16_t MarkBits(const std::array<uint8_t, MarkSlots>& marks) {
    uint16_t bits = 0;
    for (unsigned digit = 1; digit <= 9; ++digit) {
        if (marks[digit] != 0) {
            bits = static_cast<uint16_t>(bits | (1u << digit));
        }
    }
    return bits;
}

// Turns a solver step into text and grid positions. It keeps references to the board, the solver
// and the string loader, so all three must outlive it; it is made after the solver has found its
// step and reads the values the solver holds by then.
class CHintWriter {
public:
    CHintWriter(const CHintBoard& board, const TLogicalSolver& solver,
                const std::function<std::string(int)>& loadString)
        : m_board(board), m_solver(solver), m_loadString(loadString) {}

    // The reverse of y * width + x, the index FindHint hands to the engine: with width 10, index
    // 23 is column 3, row 2.
    CGridCell Cell(uint32_t index) const {
        const auto width = static_cast<uint32_t>(m_board.width);
        return {static_cast<int32_t>(index % width), static_cast<int32_t>(index / width)};
    }

    // "16 across in 2 cells".
    std::string Clue(uint32_t clue) const {
        const TClue& run = m_solver.Clues()[clue];
        const int id =
            run.direction == TDirection::Across ? StringHintClueAcross : StringHintClueDown;
        return FillStrings(m_loadString(id),
                           {std::to_string(run.sum), std::to_string(run.cells.size())});
    }

    // Each technique has its own string, and the values are listed in the order its places expect
    // them. The cases that use step.clues[0] rely on the step naming at least one run.
    std::string Explain(const TLogicalStep& step) const {
        const std::string digits = DigitList(step.digits);
        switch (step.technique) {
        case TTechnique::SingleCandidate: {
            std::vector<std::string> values;
            for (const uint32_t clue : step.clues) {
                values.push_back(Clue(clue));
                values.push_back(DigitList(TableDigits(clue)));
            }
            // The string has places for two runs, each with its digits, and then the result.
            // Resizing to 4 keeps the result fifth: a single run is padded with two empty strings,
            // and further runs are dropped.
            values.resize(4);
            values.push_back(digits);
            return Fill(StringHintSingleCandidate, values);
        }
        case TTechnique::OneCombination:
            return Fill(StringHintOneCombination,
                        {Clue(step.clues[0]), DigitList(step.digits, " + "),
                         std::to_string(m_solver.Clues()[step.clues[0]].sum)});
        case TTechnique::RunDigits:
            return Fill(StringHintRunDigits, {Clue(step.clues[0]), digits});
        case TTechnique::OnlyPlace:
            return Fill(StringHintOnlyPlace, {Clue(step.clues[0]), digits});
        case TTechnique::CombinationRuledOut:
            return Fill(StringHintCombinationRuledOut, {Clue(step.clues[0]), digits});
        case TTechnique::RunSubset:
            return Fill(StringHintRunSubset, {Clue(step.clues[0]), digits});
        // Compares two totals. The first regionClueCount clues add to lines, the remaining ones to
        // inside, along with digits already known in the step's cells. With two region clues of 17
        // and 10, one other clue of 20 and a known 4, lines is 27 and inside is 24, which leaves
        // 3.
        case TTechnique::RegionSum: {
            uint32_t lines = 0;
            uint32_t inside = 0;
            for (size_t k = 0; k < step.clues.size(); ++k) {
                (k < step.regionClueCount ? lines : inside) += m_solver.Clues()[step.clues[k]].sum;
            }
            for (const uint32_t cell : step.cells) {
                // The cell being placed is left out, so that the digit to be explained is not
                // counted as already known.
                if (cell != step.placedCell && m_solver.Value(cell) > 0) {
                    inside += static_cast<uint32_t>(m_solver.Value(cell));
                }
            }
            return Fill(StringHintRegionSum,
                        {std::to_string(lines), std::to_string(inside), digits});
        }
        case TTechnique::ShortTrial:
            return Fill(StringHintShortTrial, {digits, digits});
        }
        return {};
    }

private:
    // Works from the run's sum, its length and the digits the solver has placed in it; the
    // candidates of single cells play no part.
    TDigitSet TableDigits(uint32_t clue) const {
        const TClue& run = m_solver.Clues()[clue];
        TDigitSet placed;
        for (const uint32_t cell : run.cells) {
            if (m_solver.Value(cell) > 0) {
                placed.Add(static_cast<unsigned>(m_solver.Value(cell)));
            }
        }
        return RunCandidates(run.sum, static_cast<uint32_t>(run.cells.size()), placed);
    }

    std::string Fill(int id, const std::vector<std::string>& values) const {
        return FillStrings(m_loadString(id), values);
    }

    const CHintBoard& m_board;
    const TLogicalSolver& m_solver;
    const std::function<std::string(int)>& m_loadString;
};

// Turns the game's grid, indexed column first, into the engine's list of rows. The loop over y
// must stay the outer one: with width 3, the cell at x 2, y 1 lands at index 5, which is y * width
// + x as used elsewhere here.
TBoard SolutionBoard(int32_t width, int32_t height, const CCellGrid& solution) {
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            values.push_back(solution[x][y] == CellBlack ? CellUnfillable : solution[x][y]);
        }
    }
    TBoard board;
    // Rows come before columns in this call, the opposite of this function's own order.
    board.BuildFromTemplate(static_cast<uint32_t>(height), static_cast<uint32_t>(width),
                            values.data());
    return board;
}

} // namespace

// The checks run from the most basic to the most detailed, and the first that applies ends the
// search: a wrong digit, a finished board, marks without the right digit, then the solver's next
// step. The later stages rely on the earlier ones having passed.
CHint FindHint(const CHintBoard& board, const std::function<std::string(int)>& loadString) {
    CHint hint;
    BuildCombinationTables();
    const CCellGrid& cells = *board.cells;
    const CCellGrid& solution = *board.solution;

    bool solved = true;
    for (int32_t x = 0; x < board.width; ++x) {
        for (int32_t y = 0; y < board.height; ++y) {
            if (solution[x][y] == CellBlack) {
                continue;
            }
            // An empty cell is no mistake, but it does keep the board from counting as solved
            // below. The hint carries no cells here, so nothing on the board gives the place away.
            if (cells[x][y] != 0 && cells[x][y] != solution[x][y]) {
                hint.kind = CHint::Kind::Mistake;
                hint.text = loadString(StringHintMistake);
                return hint;
            }
            solved = solved && cells[x][y] == solution[x][y];
        }
    }
    if (solved) {
        hint.kind = CHint::Kind::Solved;
        return hint;
    }

    // The solved grid supplies the layout, and the player's digits are then placed on it. The
    // solver is made after that, so that it starts from what the player has.
    TBoard engineBoard = SolutionBoard(board.width, board.height, solution);
    for (int32_t x = 0; x < board.width; ++x) {
        for (int32_t y = 0; y < board.height; ++y) {
            if (solution[x][y] != CellBlack && cells[x][y] != 0) {
                // The digits are right, so none repeats in a run.
                engineBoard.PlaceDigit(static_cast<uint32_t>(y * board.width + x),
                                       static_cast<unsigned>(cells[x][y]));
            }
        }
    }
    TLogicalSolver solver(engineBoard);
    if (board.marks) {
        for (int32_t x = 0; x < board.width; ++x) {
            for (int32_t y = 0; y < board.height; ++y) {
                const uint16_t marks = MarkBits((*board.marks)[x][y]);
                // No marks at all means that the player has noted nothing, not that no digit fits,
                // so such a cell keeps the solver's own candidates.
                if (solution[x][y] == CellBlack || cells[x][y] != 0 || marks == 0) {
                    continue;
                }
                // Must come before the restriction below, which would otherwise take the right
                // digit from the solver. Marks 1 and 2 are bits 6; for a solution of 3, 6 >> 3 is
                // 0, so the mark is reported as wrong.
                if (!((marks >> solution[x][y]) & 1u)) {
                    hint.kind = CHint::Kind::WrongMark;
                    hint.text = loadString(StringHintWrongMark);
                    hint.cells = {{x, y}};
                    return hint;
                }
                solver.RestrictCandidates(static_cast<uint32_t>(y * board.width + x),
                                          TDigitSet(marks));
            }
        }
    }

    const std::optional<TLogicalStep> step = solver.NextStep();
    // The kind is still Stuck from its default, so just the text is set.
    if (!step) {
        hint.text = loadString(StringHintStuck);
        return hint;
    }
    const CHintWriter writer(board, solver, loadString);
    hint.kind = CHint::Kind::Step;
    hint.technique = step->technique;
    hint.text = writer.Explain(*step) + "\n\n" + loadString(StringHintApply);
    for (const uint32_t cell : step->cells) {
        hint.cells.push_back(writer.Cell(cell));
    }
    for (const uint32_t clue : step->clues) {
        hint.clues.push_back(writer.Cell(solver.Clues()[clue].clueCell));
    }
    // A step may merely rule digits out; placedDigit is 0 then, and the hint's own digit stays 0.
    if (step->placedDigit != 0) {
        hint.placed = writer.Cell(step->placedCell);
        hint.digit = static_cast<int32_t>(step->placedDigit);
    }
    // A cell without marks gets the digits still open to it, so that the
    // step shows on the board.
    for (const TRemoval& removal : step->removals) {
        const CGridCell cell = writer.Cell(removal.cell);
        const uint16_t marks = board.marks ? MarkBits((*board.marks)[cell.x][cell.y]) : uint16_t{0};
        const TDigitSet before = marks != 0 ? TDigitSet(marks) : solver.Available(removal.cell);
        // Stores what remains rather than what goes: marks 1, 2 and 3 with 2 removed leave 1 and
        // 3, bits 10. ApplyHint can therefore overwrite the marks without knowing the earlier
        // ones.
        hint.marks.emplace_back(cell, (before - removal.digits).Bits());
    }
    return hint;
}

// Works on the caller's grids alone; recording the move is left to the caller. A hint that is not
// a step has digit 0 and no marks, so it changes nothing.
void ApplyHint(const CHint& hint, CCellGrid& cells, CMarkGrid& marks) {
    if (hint.digit != 0) {
        cells[hint.placed.x][hint.placed.y] = static_cast<int8_t>(hint.digit);
        marks[hint.placed.x][hint.placed.y].fill(0);
    }
    for (const auto& [cell, bits] : hint.marks) {
        // All nine digits are written, so marks missing from bits are cleared as well.
        for (unsigned digit = 1; digit <= 9; ++digit) {
            marks[cell.x][cell.y][digit] = static_cast<uint8_t>((bits >> digit) & 1u);
        }
    }
}

// Takes all it needs as arguments and no game object, which lets CGradeAside's thread run it on a
// copy of the solution. A search cut short by the limit is told by the grade's stopped field.
TGrade GradeSolution(int32_t width, int32_t height, const CCellGrid& solution,
                     const TSearchLimit& limit) {
    BuildCombinationTables();
    return GradePuzzle(SolutionBoard(width, height, solution), limit);
}

std::string GradeText(const TGrade& grade, const std::function<std::string(int)>& loadString) {
    // In the graded levels' words: the band the grade falls in, and whether
    // and how often the player has to guess.
    const std::string trials = std::to_string(grade.hardestSteps);
    // The count is put into the text where it varies: a hard puzzle with one trial has a string of
    // its own, one with 2 has the number filled in.
    switch (GradedLevelOf(grade)) {
    case TGradedLevel::Easy:
        return loadString(StringGradeEasy);
    case TGradedLevel::Medium:
        return loadString(StringGradeMedium);
    case TGradedLevel::Hard:
        return grade.hardestSteps == 1 ? loadString(StringGradeHardOneTrial)
                                       : FillStrings(loadString(StringGradeHardTrials), {trials});
    case TGradedLevel::Expert:
        break;
    }
    // An expert puzzle the grading did not solve gets a text without a count.
    return grade.solved ? FillStrings(loadString(StringGradeExpertTrials), {trials})
                        : loadString(StringGradeExpertSearch);
}
