// A puzzle typed in the grid format, entered by hand and checked with Check &
// Play, as tessarine-cli check does. A puzzle that passes (with one solution or
// several) must hold a solution that meets every clue it was given, with no
// digit twice in a run; one that
// fails must stay in hand entry exactly as it was written in. Either must then
// bear a round of play.
#include "engine/grid_text.h"
#include "fuzz/fuzz_game.h"
#include "game/puzzle_file.h"
#include "platform/diagnostics.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

namespace {
// The search is exponential in the white cells; small puzzles keep a run fast.
constexpr size_t MaxWhiteCells = 40;

// True when every run of white cells after a clue cell, down or across, holds
// distinct digits 1 to 9 that add up to the clue.
bool MeetsEveryClue(const CPuzzleGame& game, const TGridText& grid, int side) {
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const TGridCell& cell = grid.cells[static_cast<size_t>(y * side + x)];
            if (!cell.black) {
                const int8_t digit = game.Solution()[x][y];
                if (digit < 1 || digit > 9) {
                    return false;
                }
                continue;
            }
            for (const auto& [dx, dy, clue] :
                 {std::tuple{1, 0, cell.acrossSum}, std::tuple{0, 1, cell.downSum}}) {
                int sum = 0;
                uint32_t seen = 0;
                int cx = x + dx;
                int cy = y + dy;
                for (; cx < side && cy < side &&
                       !grid.cells[static_cast<size_t>(cy * side + cx)].black;
                     cx += dx, cy += dy) {
                    const int digit = game.Solution()[cx][cy];
                    if ((seen & (1u << digit)) != 0) {
                        return false;
                    }
                    seen |= 1u << digit;
                    sum += digit;
                }
                const bool hasRun = cx != x + dx || cy != y + dy;
                if (hasRun && sum != clue) {
                    return false;
                }
            }
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::ostream discard(nullptr);
    static const platform::DiagnosticsRedirect silenced(discard);

    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    TGridText grid;
    std::string error;
    if (!ReadGridText(text, grid, error) || grid.rows != grid.columns || grid.rows < 2 ||
        grid.rows > static_cast<uint32_t>(PuzzleFileLargestSide)) {
        return 0;
    }
    size_t whiteCells = 0;
    for (const TGridCell& cell : grid.cells) {
        whiteCells += cell.black ? 0 : 1;
    }
    if (whiteCells > MaxWhiteCells) {
        return 0;
    }

    const std::string& folder = FuzzFolder();
    platform::HeadlessDesktop desktop;
    CPuzzleGame game(desktop, folder);
    const int side = static_cast<int>(grid.rows);
    game.StartHandEntry(side, side);
    game.SetPen(PenBlack);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const TGridCell& cell = grid.cells[static_cast<size_t>(y * side + x)];
            if (cell.black) {
                game.OnCrossSumEntered(x, y, cell.acrossSum, cell.downSum);
            }
        }
    }
    const CCellGrid written = game.Cells();
    game.OnCheckAndPlay();
    // Passed or not, the player is told once; a puzzle with more than one
    // solution passes, and is told so in a second message.
    const bool several = !game.HandEntry() && !game.DifferingCells().empty();
    if (desktop.messages.size() != (several ? 2u : 1u) ||
        (several && desktop.messages[1].text != desktop.LoadString(StringSeveralSolutions))) {
        __builtin_trap();
    }
    if (!game.HandEntry()) {
        if (!MeetsEveryClue(game, grid, side)) {
            __builtin_trap(); // a solution that the clues do not allow
        }
    } else if (!(game.Cells() == written)) {
        __builtin_trap(); // a refused puzzle changed
    }
    PlayARound(game);
    return 0;
}
