#pragma once

#include "engine/puzzle_sheet.h"
#include "game/puzzle_game.h"
#include "platform/headless_desktop.h"
#include "platform/string_table.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// A fresh folder for one test, removed afterwards.
class CTempFolder {
public:
    CTempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessarine-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        EXPECT_FALSE(path.empty());
    }
    ~CTempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// UTF-16LE without byte-order mark, as the game's files are written.
inline std::string Utf16(const std::string& text) {
    std::string bytes;
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A recording desktop that lets a second request through once, with the
// window's pending messages, as a click while the game is busy would come.
class CSecondRequestDesktop : public platform::HeadlessDesktop {
public:
    void LetPendingMessagesThrough(int count) override {
        HeadlessDesktop::LetPendingMessagesThrough(count);
        if (secondRequest) {
            std::exchange(secondRequest, nullptr)();
        }
    }
    std::function<void()> secondRequest;
};

// A game object in a temporary program folder, with a recording desktop. A
// question the test did not give the desktop an answer for is declined and
// fails the test.
class GameTest : public ::testing::Test {
protected:
    GameTest() {
        desktop.laterAnswer = platform::MessageAnswer::No;
        waiting.laterAnswer = platform::MessageAnswer::No;
    }
    void TearDown() override {
        const platform::HeadlessDesktop* const desktops[] = {&desktop, &waiting};
        for (const platform::HeadlessDesktop* asked : desktops) {
            EXPECT_TRUE(asked->unplannedQuestions.empty())
                << "unexpected question: " << asked->unplannedQuestions.front();
        }
    }

    platform::HeadlessDesktop desktop;
    // For a game made on it instead, before the game so that it outlives it.
    CSecondRequestDesktop waiting;
    CTempFolder folder;
    std::unique_ptr<CPuzzleGame> game = std::make_unique<CPuzzleGame>(desktop, folder.path);

    // Plays a solved grid as a new puzzle, its rows as text: '#' black, digits
    // 1 to 9; the board is as wide as the first row.
    void Install(const std::vector<std::string>& rows) {
        std::vector<int32_t> values;
        for (const std::string& row : rows) {
            for (const char c : row) {
                if (c == '#') {
                    values.push_back(-1);
                } else if (c >= '1' && c <= '9') {
                    values.push_back(c - '0');
                }
            }
        }
        const int height = static_cast<int>(rows.size());
        const int width = height == 0 ? 0 : static_cast<int>(values.size()) / height;
        ASSERT_TRUE(game->PlaySolvedGrid(width, height, values));
    }

    // Writes a digit into a cell, or erases it with 0, as a tap with the pad
    // would; the pen chosen before stays chosen.
    void Write(int x, int y, int digit) {
        const int32_t pen = game->Pen();
        game->SetPen(digit);
        game->TapCell(x, y, false);
        game->SetPen(pen);
        EXPECT_EQ(game->Cells()[x][y], digit) << "refused at (" << x << ", " << y << ")";
    }

    // Toggles the pencil mark of a digit in a cell, as a tap-and-hold with the
    // pad would; the pen chosen before stays chosen.
    void Mark(int x, int y, int digit) {
        const int32_t pen = game->Pen();
        game->SetPen(digit);
        game->TapCell(x, y, true);
        game->SetPen(pen);
    }

    // The board saved and opened again, its file keeping a mark of the digit
    // in the cell, whether or not the cell holds a digit.
    void ReopenWithMark(int x, int y, int digit) {
        TPuzzleSheet sheet = game->PuzzleSheetOfBoard();
        sheet.marks[static_cast<size_t>(y) * sheet.width + static_cast<size_t>(x)] |=
            static_cast<uint16_t>(1u << digit);
        ASSERT_TRUE(game->InstallPuzzleSheet(sheet));
    }

    // Lets the one-second timer tick, as many times as told.
    void Tick(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            game->OnSecondTick();
        }
    }

    // Stores the settings as the Settings dialog does, changed by change.
    template <class Change>
    void ChangeSettings(Change change) {
        CSettings settings = game->Settings();
        change(settings);
        EXPECT_TRUE(game->StoreSettings(settings));
    }

    // The pad writes any digit, doubles in a run included.
    void AllowDoubles() {
        ChangeSettings([](CSettings& settings) { settings.m_preventDoubles = false; });
    }

    // Writes the solution into the grid, as taps with the pad would.
    void FillWithSolution() {
        const auto each = [&](auto&& tap) {
            for (int x = 0; x < game->Width(); ++x) {
                for (int y = 0; y < game->Height(); ++y) {
                    if (game->Cells()[x][y] != CellBlack &&
                        game->Cells()[x][y] != game->Solution()[x][y]) {
                        tap(x, y);
                    }
                }
            }
        };
        // Wrong digits go first, so that none refuses a right one.
        each([&](int x, int y) { Write(x, y, 0); });
        each([&](int x, int y) { Write(x, y, game->Solution()[x][y]); });
    }
};

// The 8 x 8 example puzzle of the encyclopedia's article, solved.
inline const std::vector<std::string> EncyclopediaSolution = {
    "########", "#97##879", "#89#8957", "#68597##", "##61#26#", "###46132", "#8931#14", "#312##21",
};

// A solved board whose width and height are 3 up and not 2 more than a
// multiple of 3 (no run of one cell): the clue row and column,
// then blocks of two by two white cells between black lines, so that every
// run is two cells long; the digits change from block to block.
inline std::vector<std::string> BlockBoard(int width, int height) {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            if (x % 3 == 0 || y % 3 == 0) {
                row += '#';
                continue;
            }
            constexpr int Block[2][2] = {{1, 2}, {3, 1}};
            const int shift = (x / 3 + y / 3) % 6;
            row += static_cast<char>('0' + Block[y % 3 - 1][x % 3 - 1] + shift);
        }
        rows.push_back(row);
    }
    return rows;
}
