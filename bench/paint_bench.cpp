// The time to paint the board as the play field does at every repaint: a new
// image of the field's size, PaintBoard into it through the Qt painter. Boards
// of 9 x 9 and 14 x 14 cells, half their white cells holding digits and the
// others pencil marks, with the remaining sums shown, at the window's opening
// size and at a large one.
//
//   build/bin/paint_bench
//   build/bin/paint_bench --benchmark_filter='/14/'   (one board)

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
    game.m_sizeIndex = side == 9 ? 2 : 4;
    game.InstallSolvedGrid(side, side, values);
    game.m_settings.m_showRemaining = true;
    for (int x = 1; x < side; ++x) {
        for (int y = 1; y < side; ++y) {
            if (game.m_cells[x][y] == CellBlack) {
                continue;
            }
            if ((x + y) % 2 == 0) {
                game.m_cells[x][y] = game.m_solution[x][y];
                continue;
            }
            for (int digit = 1; digit <= 9; ++digit) {
                game.m_marks[x][y][static_cast<size_t>(digit)] = (digit + x * y) % 3 != 0;
            }
        }
    }
}

void PaintBoard(benchmark::State& state) {
    const auto side = static_cast<int>(state.range(0));
    const auto width = static_cast<int>(state.range(1));
    const auto height = static_cast<int>(state.range(2));
    QTemporaryDir folder;
    platform::HeadlessDesktop desktop;
    CPuzzleGame game(desktop, folder.path().toStdString());
    PutBoardInPlay(game, side);
    for (auto _ : state) {
        QImage image(width, height, QImage::Format_RGB32);
        QPainter painter(&image);
        CPainterDrawing dc(painter);
        game.PaintBoard(dc, 0, 0, width, height, true);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::to_string(side) + "x" + std::to_string(side) + " at " +
                   std::to_string(width) + "x" + std::to_string(height));
}

BENCHMARK(PaintBoard)
    ->ArgNames({"side", "width", "height"})
    ->Args({9, 480, 536})
    ->Args({14, 480, 536})
    ->Args({9, 1000, 1100})
    ->Args({14, 1000, 1100})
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
