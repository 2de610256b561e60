#pragma once

#include "engine/logical_solver.h"
#include "game/puzzle_game.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a hint reads of the game: the grids of the puzzle in play.
struct CHintBoard {
    int32_t width = 0; // columns, the clue column included
    int32_t height = 0;
    const CCellGrid* cells = nullptr; // the player's digits
    const CCellGrid* solution = nullptr;
    const CMarkGrid* marks = nullptr; // byte d: digit d
};

// The next step a person could take on the board, explained.
struct CHint {
    enum class Kind {
        Step,      // a step of the logical solver
        Mistake,   // a digit on the board is wrong; the hint does not say which
        WrongMark, // the marks of a cell leave out its digit: the cell is shown
        Stuck,     // no technique applies to the board as it stands
        Solved,    // nothing is left to do
    };
    Kind kind = Kind::Stuck;
    TTechnique technique = TTechnique::SingleCandidate;
    std::string text; // in the language in force
    // What the hint points at: white cells and the clue cells of its runs.
    std::vector<CGridCell> cells;
    std::vector<CGridCell> clues;
    // What applying it does: a digit placed (digit 0 for none) and, per cell,
    // the marks it leaves (bit d for digit d).
    CGridCell placed;
    int32_t digit = 0;
    std::vector<std::pair<CGridCell, uint16_t>> marks;
};

// Finds the easiest step on the board from the player's digits and marks, and
// explains it with strings of the language module. A cell's marks narrow its
// candidates as long as they still hold the cell's digit.
CHint FindHint(const CHintBoard& board, const std::function<std::string(int)>& loadString);

// Does what the hint says: places its digit (clearing the cell's marks) and
// leaves its marks.
void ApplyHint(const CHint& hint, CCellGrid& cells, CMarkGrid& marks);

// The grade of the puzzle whose solved grid this is.
TGrade GradeSolution(int32_t width, int32_t height, const CCellGrid& solution,
                     const TSearchLimit& limit = {});

// The grade for the title bar in the graded levels' words, e.g. "Hard · one
// guess needed".
std::string GradeText(const TGrade& grade, const std::function<std::string(int)>& loadString);
