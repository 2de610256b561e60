#include "tools/cli/game_desktop.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <ostream>

platform::HeadlessDesktop MakeCliDesktop(std::ostream& out, std::ostream& err) {
    platform::HeadlessDesktop desktop;
    desktop.onMessage = [&out, &err](const platform::ShownMessage& message) {
        (message.icon == platform::MessageIcon::Error ? err : out) << message.text << '\n';
    };
    return desktop;
}

std::unique_ptr<CPuzzleGame> MakeCliGame(platform::Desktop& desktop) {
    return std::make_unique<CPuzzleGame>(desktop, platform::ProgramFolder());
}

TGridText PlayedGrid(const CPuzzleGame& game) {
    TGridText grid;
    grid.rows = static_cast<uint32_t>(game.m_height);
    grid.columns = static_cast<uint32_t>(game.m_width);
    for (int y = 0; y < game.m_height; ++y) {
        for (int x = 0; x < game.m_width; ++x) {
            TGridCell cell;
            if (game.m_cells[x][y] == CellBlack) {
                cell.black = true;
                cell.downSum = game.m_downSum[x][y];
                cell.acrossSum = game.m_acrossSum[x][y];
            } else {
                cell.digit = game.m_cells[x][y];
            }
            grid.cells.push_back(cell);
        }
    }
    return grid;
}

std::string SolutionText(const CPuzzleGame& game) {
    std::string text;
    for (int y = 0; y < game.m_height; ++y) {
        for (int x = 0; x < game.m_width; ++x) {
            const int value = game.m_solution[x][y];
            text += value == CellBlack ? "#" : std::to_string(value);
            text += x + 1 < game.m_width ? ' ' : '\n';
        }
    }
    return text;
}

bool OpenPuzzleFile(CPuzzleGame& game, platform::HeadlessDesktop& desktop, std::string_view command,
                    const std::string& path, std::ostream& err) {
    desktop.openPath = path;
    if (game.OpenPuzzle()) {
        return true;
    }
    // The game's message names neither: read again to say which file and why.
    constexpr size_t MaxLineBytes = 20000;
    std::string bytes;
    const platform::ReadResult read = platform::ReadFirstLine(path, MaxLineBytes, bytes);
    err << "tessarine-cli " << command << ": " << path << ": "
        << (read == platform::ReadResult::Read ? "not a valid Tessarine puzzle file"
                                               : platform::ReadFailureText(read, MaxLineBytes))
        << '\n';
    return false;
}
