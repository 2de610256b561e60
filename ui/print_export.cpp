/*
 * Turns the puzzle on the board into pages and sends them to a printer or a file. Both ways first
 * build the pages, which may ask about the solution, and only then ask for the printer or the
 * path, so a cancel at either question leaves nothing printed or written. A failed export is shown
 * to the player with its reason.
 */
#include "ui/print_export.h"

#include "game/line_text.h"
#include "game/page_layout.h"
#include "game/puzzle_game.h"
#include "page/page_output.h"
#include "platform/desktop.h"
#include "resources/resource_ids.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

// The flags of the save dialog: prompt before overwriting, hide the read-only
// box, the path must exist.
constexpr uint32_t SaveDialogFlags = 0x1806;

// The pages of the puzzle on the board, the solution's page if the player
// wants it; nothing when the player cancels the question.
std::optional<std::vector<TPage>> PagesToPrint(CPuzzleGame& game) {
    const TPrintedPuzzle puzzle = PrintedPuzzle(game);
    bool withSolution = false;
    if (puzzle.HasSolution()) {
        const platform::MessageAnswer answer = game.Desktop().ShowMessage(
            game.Desktop().LoadString(StringIncludeSolution),
            game.Desktop().LoadString(StringAppName), platform::MessageIcon::Question,
            platform::MessageButtons::YesNoCancel);
        // Only Yes and No go on. Anything else counts as a cancel, including the answer the
        // desktop gives by itself once its window is closed.
        if (answer != platform::MessageAnswer::Yes && answer != platform::MessageAnswer::No) {
            return std::nullopt;
        }
        withSolution = answer == platform::MessageAnswer::Yes;
    }
    return PuzzlePages(puzzle, withSolution, game.Desktop().LoadString(StringSolution));
}

} // namespace

// Hand entry is tested before the origin, so a 9x9 puzzle typed in gives
// "tessarine-9x9-by-hand.pdf" even if an origin is set.
std::string SuggestedExportName(const CPuzzleGame& game) {
    std::string name =
        "tessarine-" + std::to_string(game.Width()) + "x" + std::to_string(game.Height());
    if (game.HandEntry()) {
        name += "-by-hand";
    } else if (game.Origin()) {
        name += "-level" + std::to_string(game.Origin()->level) + "-seed" +
                std::to_string(game.Origin()->seed);
    }
    return name + ".pdf";
}

void PrintPuzzle(CPuzzleGame& game, QWidget* parent,
                 const std::function<bool(QPrinter&)>& askPrinter) {
    if (game.ViewState() == ViewNone) {
        return;
    }
    const std::optional<std::vector<TPage>> chosen = PagesToPrint(game);
    if (!chosen) {
        return;
    }
    const std::vector<TPage>& pages = *chosen;
    QPrinter printer(QPrinter::HighResolution);
    // Needs at least one page; the heading becomes the name of the print job, so it is set before
    // painting starts.
    printer.setDocName(QString::fromStdString(pages.front().heading));
    // The lambda is called on the spot, and only when askPrinter is empty. Either way the choices
    // land in printer itself, which PaintPages then uses.
    const bool confirmed = askPrinter ? askPrinter(printer) : [&] {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (confirmed) {
        // The print system reports its own failures.
        PaintPages(printer, pages);
    }
}

void ExportPuzzle(CPuzzleGame& game) {
    if (game.ViewState() == ViewNone) {
        return;
    }
    const std::optional<std::vector<TPage>> pages = PagesToPrint(game);
    if (!pages) {
        return;
    }
    const std::optional<std::string> path =
        game.Desktop().AskSavePath({game.Desktop().LoadString(StringExportFilter), "pdf",
                                    SaveDialogFlags, SuggestedExportName(game)});
    if (!path) {
        return;
    }
    const QString name = QString::fromStdString(*path);
    std::string reason;
    // The format follows from the chosen name; a name that yields none is written as PDF. On
    // failure reason holds the text for the message below.
    if (!WritePageFile(name, PageFormatOf(name).value_or(TPageFormat::Pdf), *pages, &reason)) {
        game.Desktop().ShowMessage(
            FillStrings(game.Desktop().LoadString(StringCannotExportFile), {*path, reason}),
            game.Desktop().LoadString(StringAppName), platform::MessageIcon::Error,
            platform::MessageButtons::Ok);
    }
}
