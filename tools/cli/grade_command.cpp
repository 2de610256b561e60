#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/grid_text.h"
#include "engine/logical_solver.h"
#include "engine/solver.h"
#include "game/hint.h"
#include "platform/files.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/puzzle_input.h"

#include <iostream>

namespace {

constexpr int ExitGraded = 0;
constexpr int ExitNoSolution = 1;
constexpr int ExitSeveralSolutions = 2;
constexpr int ExitUnreadable = 3;

// Far above the board text of the largest puzzle anyone prints.
constexpr size_t MaxInputBytes = 1 << 20;

constexpr std::string_view Details =
    "Solves the puzzle step by step as a person would, with techniques in this\n"
    "order of difficulty: single-candidate, one-combination, run-digits,\n"
    "only-place, combination-ruled-out, run-subset, region-sum, short-trial.\n"
    "The grade is the hardest technique the puzzle needs and how many steps need\n"
    "it: \"grade: only-place (3 of 57 steps)\". \"grade: search (N steps by\n"
    "technique)\" means the techniques got stuck after N steps.\n"
    "\n"
    "FILE holds board text (as solve reads it), grid text (as check reads it; the\n"
    "digits in white cells count as given), or a puzzle file (.kpz, graded from its\n"
    "solution, whatever has been entered). It may also hold an address or grid\n"
    "text as published sets write it: --input-format F, board or a format of\n"
    "tessarine-cli import --help (default auto).\n"
    "\n"
    "Exit status:\n"
    "  0   graded: the puzzle has exactly one solution\n"
    "  1   no solution: nothing is graded\n"
    "  2   several solutions: nothing is graded\n"
    "  3   the file cannot be read or holds no puzzle (the reason is on standard error)\n"
    "  64  bad usage\n";

// The board of a board text or a grid text, with the grid's digits placed.
bool ReadBoard(const std::string& path, const std::string& text, TInputFormat format, TBoard& board,
               std::ostream& err) {
    TPuzzleInput input;
    std::string error;
    if (!ReadPuzzleInput(text, format, true, input, error)) {
        err << "tessarine-cli grade: " << path << ": " << error << '\n';
        return false;
    }
    if (input.boardText) {
        return ParseBoardText(input.board, board);
    }
    const TGridText& grid = input.grid;
    if (!ParseBoardText(BoardTextOf(grid), board)) {
        return false; // the reader has said why
    }
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        const int32_t digit = grid.cells[cell].digit;
        if (digit != 0 && !board.PlaceDigit(cell, static_cast<unsigned>(digit))) {
            err << "tessarine-cli grade: " << path << ": the digit " << digit
                << " stands twice in a run\n";
            return false;
        }
    }
    return true;
}

int RunGrade(std::span<const std::string> arguments, std::istream&, std::ostream& out,
             std::ostream& err) {
    TInputFormat format = TInputFormat::Detect;
    const bool formatNamed = arguments.size() == 3 && arguments[1] == "--input-format";
    if ((arguments.size() != 1 && !formatNamed) || arguments[0].empty() || arguments[0][0] == '-' ||
        (formatNamed && !ReadInputFormat(arguments[2], format))) {
        err << "usage: " << GradeCommand.usage << '\n';
        return ExitBadUsage;
    }
    const std::string& path = arguments[0];
    std::string text;
    if (platform::ReadFile(path, MaxInputBytes, text) != platform::ReadResult::Read) {
        err << "tessarine-cli grade: cannot read " << path << " (a file of at most "
            << MaxInputBytes << " bytes)\n";
        return ExitUnreadable;
    }
    BuildCombinationTables();
    if (platform::FirstLineAsAscii(text).starts_with("wksf")) {
        platform::HeadlessDesktop desktop = MakeCliDesktop(out, err);
        const std::unique_ptr<CPuzzleGame> game = MakeCliGame(desktop);
        desktop.openPath = path;
        if (!game->OpenPuzzle()) {
            return ExitUnreadable;
        }
        out << "grade: "
            << DescribeGrade(GradeSolution(game->m_width, game->m_height, game->m_solution))
            << '\n';
        return ExitGraded;
    }
    TBoard board;
    if (!ReadBoard(path, text, format, board, err)) {
        return ExitUnreadable;
    }
    TBoard unused;
    uint32_t count = 0;
    CountSolutions(board, 0, count, false, unused);
    if (count != 1) {
        err << "tessarine-cli grade: " << path << ": the puzzle has "
            << (count == 0 ? "no solution" : "several solutions") << '\n';
        return count == 0 ? ExitNoSolution : ExitSeveralSolutions;
    }
    out << "grade: " << DescribeGrade(GradePuzzle(board)) << '\n';
    return ExitGraded;
}

} // namespace

const TCliCommand GradeCommand{"grade",
                               "Grades a puzzle by the techniques a person needs to solve it.",
                               "tessarine-cli grade FILE [--input-format F]", Details, RunGrade};
