// The time to paint the board as the play field does at every repaint: a new
// image of the field's size, PaintBoard into it through the Qt painter. Boards
// of 9 x 9 and 14 x 14 cells, half their white cells holding digits and the
// others pencil marks, with the remaining sums shown, at the window's opening
// size, at a large one, and at the screen's resolution on a display scaled 2x.
//
//   build/bin/paint_bench
//   build/bin/paint_bench --benchmark_filter='/14/'   (one board)

#include "engine/puzzle_sheet.h"
#include "game/puzzle_game.h"
#include "generator/generate_puzzle.h"
#include "page/painter_drawing.h"
#include "platform/diagnostics.h"
#include "platform/headless_desktop.h"
#include "platform/random.h"
#include "ui/dialog_units.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sstream>
#include <vector>

namespace {

// A generated puzzle of the side (9 or 14) in the middle of play.
void PutBoardInPlay(CPuzzleGame& game, int side) {
    std::vector<int32_t> values(static_cast<size_t>(side * side));
    std::ostringstream discarded;
    {
        const platform::DiagnosticsRedirect silenced(discarded);
        platform::srand(1);
        const auto n = static_cast<uint32_t>(side);
        GeneratePuzzle(n, n, BlackTargetFor(n, n, 2), 0, values);
    }
    game.PlaySolvedGrid(side, side, values);
    CSettings settings = game.Settings();
    settings.m_showRemaining = true;
    game.StoreSettings(settings);
    // The player's digits and marks, as a sheet of the game in progress holds them.
    TPuzzleSheet sheet = game.PuzzleSheetOfBoard();
    for (int x = 1; x < side; ++x) {
        for (int y = 1; y < side; ++y) {
            const auto index = static_cast<size_t>(y * side + x);
            TGridCell& cell = sheet.grid.cells[index];
            if (cell.black) {
                continue;
            }
            if ((x + y) % 2 == 0) {
                cell.digit = sheet.solution[index];
                continue;
            }
            for (int digit = 1; digit <= 9; ++digit) {
                if ((digit + x * y) % 3 != 0) {
                    sheet.marks[index] = static_cast<uint16_t>(sheet.marks[index] | (1u << digit));
                }
            }
        }
    }
    game.InstallPuzzleSheet(sheet);
}

void PaintBoard(benchmark::State& state) {
    const auto side = static_cast<int>(state.range(0));
    const auto width = static_cast<int>(state.range(1));
    const auto height = static_cast<int>(state.range(2));
    // The screen's pixels per pixel of the window: 2 on a display scaled 2x,
    // where the field paints an image twice its size each way.
    const auto ratio = static_cast<int>(state.range(3));
    QTemporaryDir folder;
    platform::HeadlessDesktop desktop;
    CPuzzleGame game(desktop, folder.path().toStdString());
    PutBoardInPlay(game, side);
    for (auto _ : state) {
        QImage image(width * ratio, height * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        CPainterDrawing dc(painter);
        game.PaintBoard(dc, 0, 0, width, height, true);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::to_string(side) + "x" + std::to_string(side) + " at " +
                   std::to_string(width) + "x" + std::to_string(height) + " scale " +
                   std::to_string(ratio));
}

// The classic opening size, a large window, and the board of a 14 x 14 as the
// window first opens it on a 1280 x 1024 screen: at scale 1, at scale 2 (a
// quarter of the area in window pixels), and the same window on a display
// scaled 2x.
BENCHMARK(PaintBoard)
    ->ArgNames({"side", "width", "height", "scale"})
    ->Args({9, 480, 536, 1})
    ->Args({14, 480, 536, 1})
    ->Args({9, 1000, 1100, 1})
    ->Args({14, 1000, 1100, 1})
    ->Args({14, 748, 676, 1})
    ->Args({14, 415, 375, 2})
    ->Args({14, 748, 676, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    // Painting needs the fonts of a GUI application, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    InstallDialogFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
