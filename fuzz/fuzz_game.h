#pragma once

// What the game's fuzz targets share: a drawing context that draws nothing, a
// folder of the run's own, and a round of play on whatever puzzle the game
// holds. Their desktop is the headless one, which answers every question Yes.
#include "game/puzzle_game.h"
#include "game/run_conflicts.h"
#include "platform/drawing.h"
#include "platform/headless_desktop.h"
#include "platform/random.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Fonts whose character cell is the selected height, as the tests' recorder.
class CNullDrawing : public platform::DrawingContext {
public:
    void FillRect(const platform::Rect&, platform::Color) override {}
    void SelectPen(int, platform::Color) override {}
    void Line(int, int, int, int) override {}
    void SelectFont(int height) override { m_height = height; }
    platform::TextMetrics GetTextMetrics() override { return {m_height, 0, m_height * 2 / 5}; }
    void SetTextColor(platform::Color) override {}
    void DrawText(std::string_view, const platform::Rect&, uint32_t) override {}

private:
    int m_height = 0;
};

// A folder made once per fuzzing process; the fuzzer's exit leaves it behind
// in the temporary folder.
inline const std::string& FuzzFolder() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessarine-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return pattern;
    }();
    return folder;
}

inline void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Paints the board in both colour schemes, with and without the sums still
// missing, then taps the middle of every cell with a few pens (the eraser's
// taps held, to toggle marks and show combination lists), shows every
// combination list and runs the assistant.
inline void PlayARound(CPuzzleGame& game) {
    platform::srand(1);
    CNullDrawing dc;
    for (const bool remaining : {false, true}) {
        CSettings settings = game.Settings();
        settings.m_showRemaining = remaining;
        game.StoreSettings(settings);
        game.PaintBoard(dc, 0, 0, 240, 240, true);
        game.PaintBoard(dc, 0, 0, 240, 240, false);
    }
    for (int x = 0; x < game.Width(); ++x) {
        for (int y = 0; y < game.Height(); ++y) {
            game.CombinationsText(x, y);
        }
    }
    game.ComputeMarks();
    // Every tap finds its cell among all cells: a few pens keep a run fast.
    for (const int32_t pen : {PenErase, 5, 9}) {
        game.SetPen(pen);
        for (int x = 0; x < game.Width(); ++x) {
            for (int y = 0; y < game.Height(); ++y) {
                const int px = game.Layout().m_originX + x * game.Layout().m_cellSize +
                               game.Layout().m_cellSize / 2;
                const int py = game.Layout().m_originY + y * game.Layout().m_cellSize +
                               game.Layout().m_cellSize / 2;
                game.OnLButtonDown(px, py, pen == PenErase);
                game.EndFlash();
            }
        }
    }
    AllRunsDone(game);
    game.TimeText();
    game.OnShowDesiredCell();
    game.OnShowRandomCell();
    game.OnLockNumbers();
    game.OnUnlockNumbers();
    game.OnShowHideMarkup();
    game.OnRestartPuzzle();
    game.ToggleSolution();
    game.ToggleSolution();
    game.PaintBoard(dc, 0, 0, 240, 240, true);
}
