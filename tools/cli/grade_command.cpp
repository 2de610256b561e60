#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/grid_text.h"
#include "engine/logical_solver.h"
#include "engine/solver.h"
#include "game/hint.h"
#include "platform/files.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/timeout.h"

#include <iostream>
#include <sstream>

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
    "solution, whatever has been entered).\n"
    "\n"
    "--timeout SECONDS gives up once SECONDS (a decimal number above 0, \"0.5\",\n"
    "\"10\") have passed without a grade: \"tessarine-cli grade: FILE: no answer\n"
    "within SECONDS seconds\" on standard error, status 6.\n"
    "\n"
    "Exit status:\n"
    "  0   graded: the puzzle has exactly one solution\n"
    "  1   no solution: nothing is graded\n"
    "  2   several solutions: nothing is graded\n"
    "  3   the file cannot be read or holds no puzzle (the reason is on standard error)\n"
    "  6   no answer within the --timeout\n"
    "  64  bad usage\n";

// Board text starts with the two numbers of its dimensions; grid text never does.
bool IsBoardText(const std::string& text) {
    std::istringstream lines(text);
    std::string first;
    std::getline(lines, first);
    std::istringstream tokens(first);
    std::string token;
    int count = 0;
    while (tokens >> token) {
        if (token.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        ++count;
    }
    return count == 2;
}

// The board of a board text or a grid text, with the grid's digits placed.
bool ReadBoard(const std::string& path, const std::string& text, TBoard& board, std::ostream& err) {
    if (IsBoardText(text)) {
        return ParseBoardText(SplitBoardText(text), board);
    }
    std::istringstream in(text);
    TGridText grid;
    std::string error;
    if (!ReadGridText(in, grid, error)) {
        err << "tessarine-cli grade: " << path << ": " << error << '\n';
        return false;
    }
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
    std::optional<std::string> file;
    bool badUsage = false;
    double timeout = 0;
    std::string timeoutText;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--timeout" && i + 1 < arguments.size() && timeout == 0) {
            timeoutText = arguments[++i];
            badUsage = badUsage || !ReadTimeoutSeconds(timeoutText, timeout);
        } else if (!file && !arguments[i].empty() && arguments[i][0] != '-') {
            file = arguments[i];
        } else {
            badUsage = true;
        }
    }
    if (!file || badUsage) {
        err << "usage: " << GradeCommand.usage << '\n';
        return ExitBadUsage;
    }
    const std::string& path = *file;
    const TTimeoutStop deadline(timeout);
    const TSearchLimit limit{&deadline.Stop(), 0};
    const auto timedOut = [&] {
        err << "tessarine-cli grade: " << path << ": no answer within " << timeoutText
            << " seconds\n";
        return ExitTimedOut;
    };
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
        const TGrade grade = GradeSolution(game->m_width, game->m_height, game->m_solution, limit);
        if (grade.stopped) {
            return timedOut();
        }
        out << "grade: " << DescribeGrade(grade) << '\n';
        return ExitGraded;
    }
    TBoard board;
    if (!ReadBoard(path, text, board, err)) {
        return ExitUnreadable;
    }
    TBoard unused;
    uint32_t count = 0;
    if (!CountSolutions(board, 0, count, false, unused, nullptr, limit)) {
        return timedOut();
    }
    if (count != 1) {
        err << "tessarine-cli grade: " << path << ": the puzzle has "
            << (count == 0 ? "no solution" : "several solutions") << '\n';
        return count == 0 ? ExitNoSolution : ExitSeveralSolutions;
    }
    const TGrade grade = GradePuzzle(board, limit);
    if (grade.stopped) {
        return timedOut();
    }
    out << "grade: " << DescribeGrade(grade) << '\n';
    return ExitGraded;
}

} // namespace

const TCliCommand GradeCommand{"grade",
                               "Grades a puzzle by the techniques a person needs to solve it.",
                               "tessarine-cli grade FILE [--timeout SECONDS]", Details, RunGrade};
