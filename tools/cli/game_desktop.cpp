#include "tools/cli/game_desktop.h"

#include "platform/paths.h"
#include "platform/string_table.h"

#include <ostream>

platform::MessageAnswer TCliDesktop::ShowMessage(std::string_view text, std::string_view,
                                                 platform::MessageIcon icon,
                                                 platform::MessageButtons buttons) {
    (icon == platform::MessageIcon::Error ? m_err : m_out) << text << '\n';
    return buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::Yes
                                                      : platform::MessageAnswer::Ok;
}

std::optional<std::string> TCliDesktop::AskSavePath(const platform::FileDialogSpec&) {
    return savePath;
}

std::optional<std::string> TCliDesktop::AskOpenPath(const platform::FileDialogSpec&) {
    return openPath;
}

std::string TCliDesktop::LoadString(int id) {
    return platform::StringOf(platform::EnglishStrings(), id);
}

std::unique_ptr<CPuzzleGame> MakeCliGame(TCliDesktop& desktop) {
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

int SizeIndexForSide(int side) {
    static constexpr int Sides[] = {6, 7, 9, 12};
    int index = 0;
    while (index < 4 && side > Sides[index]) {
        ++index;
    }
    return index;
}
