#include "game/puzzle_file.h"

#include "engine/puzzle_sheet.h"
#include "game/line_text.h"
#include "platform/desktop.h"
#include "platform/files.h"

namespace {
constexpr size_t MaxPuzzleLineBytes = 20000;
constexpr uint32_t SaveDialogFlags =
    0x1806; // overwrite prompt, no read-only box, path and file must exist
constexpr uint32_t OpenDialogFlags = 0x1804;
// The clues a file can hold: the Cross Sums dialog takes two characters, so a
// clue written in by hand lies between -9 and 99; generated clues are at most
// 45. Anything beyond would overflow the sums still missing that the board shows.
constexpr int32_t SmallestClue = -9;
constexpr int32_t LargestClue = 99;

platform::FileDialogSpec PuzzleDialog(uint32_t flags) {
    return {"Tessarine Puzzle (*.kpz)|*.kpz||", "kpz", flags, {}};
}

// A board a puzzle file cannot hold is saved as a sheet.
platform::FileDialogSpec SheetDialog(uint32_t flags) {
    return {"Tessarine Puzzle Sheet (*.tessarine)|*.tessarine||", "tessarine", flags, {}};
}

// Open takes either, told apart by their first bytes, not by their names.
platform::FileDialogSpec OpenDialog() {
    return {"Tessarine Puzzles (*.kpz *.tessarine)|*.kpz;*.tessarine|"
            "Tessarine Puzzle (*.kpz)|*.kpz|"
            "Tessarine Puzzle Sheet (*.tessarine)|*.tessarine||",
            "kpz",
            OpenDialogFlags,
            {}};
}

} // namespace

namespace {
// True when the solution, if the file holds one, agrees with itself and with
// the clues: a file saved while a puzzle was typed in by hand holds none (all
// zero); any other holds a digit in every white cell of the grid as played, a
// black cell wherever the grid has one, and no run whose digits repeat or miss
// its clue.
bool SolutionFits(const CPuzzleFileContent& content) {
    const int side = content.width;
    bool any = false;
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            any = any || content.solution[x][y] != 0;
        }
    }
    if (!any) {
        return true;
    }
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            const int8_t value = content.solution[x][y];
            if ((value == CellBlack) != (content.cells[x][y] == CellBlack) || value == 0) {
                return false;
            }
        }
    }
    // The run a clue heads: its cells right of (across) or below (down) it.
    const auto runFits = [&](int x, int y, int dx, int dy, int32_t clue) {
        int32_t total = 0;
        uint32_t seen = 0;
        for (x += dx, y += dy; x < side && y < side && content.solution[x][y] != CellBlack;
             x += dx, y += dy) {
            const uint32_t bit = 1u << content.solution[x][y];
            if ((seen & bit) != 0) {
                return false;
            }
            seen |= bit;
            total += content.solution[x][y];
        }
        return seen == 0 || total == clue;
    };
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            if (content.solution[x][y] != CellBlack) {
                continue;
            }
            if ((content.acrossSum[x][y] > 0 && !runFits(x, y, 1, 0, content.acrossSum[x][y])) ||
                (content.downSum[x][y] > 0 && !runFits(x, y, 0, 1, content.downSum[x][y]))) {
                return false;
            }
        }
    }
    return true;
}
} // namespace

// A file the game cannot hold has another magic, a number too large for 32
// bits, a side below 2 or above 14, width and height that differ, a size index
// that is not the side's, fewer values than the side needs (a file cut short;
// the game never writes one), a cell byte that is neither 0 to 9 nor a black
// cell, a clue outside -9 to 99, or a solution that does not fit its grid.
bool ReadPuzzleTokens(const std::vector<std::string_view>& tokens, CPuzzleFileContent& content,
                      size_t* used) {
    size_t next = 0;
    auto token = [&]() -> std::string_view {
        return next < tokens.size() ? tokens[next++] : std::string_view();
    };
    bool valid = true;
    auto number = [&]() {
        uint32_t value = 0;
        valid = LeadingNumberFits(token(), value) && valid;
        return static_cast<int32_t>(value);
    };

    if (token() != "wksf") {
        return false;
    }
    content.marksOff = number() == 1;
    const int32_t width = number();
    const int32_t height = number();
    if (!valid || width < 2 || width > PuzzleFileLargestSide || height != width) {
        return false;
    }
    // The header, then per cell: locked, played, ten marks, solution, two sums.
    const size_t cellCount = static_cast<size_t>(width) * static_cast<size_t>(width);
    if (tokens.size() < 5 + cellCount * (5 + MarkSlots)) {
        return false;
    }
    content.width = width;
    content.height = width;
    content.sizeIndex = number();
    // The size index chooses the fonts: one of another side would paint them
    // at the wrong size, or not at all.
    if (content.sizeIndex != CPuzzleGame::SizeIndexForSide(width)) {
        return false;
    }

    const int side = content.width;
    content.locked = CCellGrid(side, side);
    content.cells = CCellGrid(side, side);
    content.marks = CMarkGrid(side, side);
    content.solution = CCellGrid(side, side);
    content.acrossSum = CGrid<int32_t>(side, side);
    content.downSum = CGrid<int32_t>(side, side);
    auto readGrid = [&](CCellGrid& grid) {
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) {
                const int32_t value = number();
                valid = valid && ((value >= 0 && value <= 9) || value == CellBlack);
                grid[x][y] = static_cast<int8_t>(value);
            }
        }
    };
    auto readSums = [&](CGrid<int32_t>& sums) {
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) {
                const int32_t sum = number();
                valid = valid && sum >= SmallestClue && sum <= LargestClue;
                sums[x][y] = sum;
            }
        }
    };
    readGrid(content.locked);
    readGrid(content.cells);
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            for (uint8_t& mark : content.marks[x][y]) {
                mark = token() == "1" ? 1 : 0;
            }
        }
    }
    readGrid(content.solution);
    readSums(content.acrossSum);
    readSums(content.downSum);
    if (used != nullptr) {
        *used = next;
    }
    return valid && SolutionFits(content);
}

bool FitsPuzzleFile(int width, int height) {
    return width == height && width >= 2 && width <= PuzzleFileLargestSide;
}

std::string PuzzleFileLine(const CPuzzleGame& game, const CCellGrid& cells) {
    const int width = game.Width();
    const int height = game.Height();
    std::string line = "wksf ";
    auto put = [&](uint32_t value) { line += std::to_string(value) + " "; };
    auto putGrid = [&](const CCellGrid& grid) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                put(static_cast<uint32_t>(grid[x][y]));
            }
        }
    };
    auto putSums = [&](const CGrid<int32_t>& sums) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                put(static_cast<uint32_t>(sums[x][y]));
            }
        }
    };
    put(game.MarksShown() ? 0 : 1);
    put(static_cast<uint32_t>(width));
    put(static_cast<uint32_t>(height));
    put(static_cast<uint32_t>(game.SizeIndex()));
    putGrid(game.Locked());
    putGrid(cells);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            for (const uint8_t mark : game.Marks()[x][y]) {
                put(mark != 0 ? 1 : 0);
            }
        }
    }
    putGrid(game.Solution());
    putSums(game.AcrossSums());
    putSums(game.DownSums());
    return line;
}

void CPuzzleGame::InstallPuzzleFileContent(const CPuzzleFileContent& content) {
    ResizeBoard(content.width, content.height);
    m_marksShown = !content.marksOff;
    m_puzzle.Install(content);
    ResetProgress();
    m_handEntry = false;
    m_active = true;
    // An opened puzzle is in play, whatever state it was saved in.
    m_play.viewState = ViewPlaying;
}

std::string BoardBeyondFilesReason(const CPuzzleGame& game, const std::string& sheetError) {
    return game.Desktop().LoadString(StringBoardBeyondPuzzleFile) + " " +
           FillStrings(game.Desktop().LoadString(StringNoSheetEither), {sheetError});
}

bool CPuzzleGame::SavePuzzle() {
    const bool asSheet = !FitsPuzzleFile(Width(), Height());
    std::string bytes;
    std::string error;
    // Whether the board can be written at all is known before a path is asked.
    if (asSheet && !WriteBoardSheet(bytes, error)) {
        desktop.ShowMessage(BoardBeyondFilesReason(*this, error), desktop.LoadString(StringAppName),
                            platform::MessageIcon::Error, platform::MessageButtons::Ok);
        return false;
    }
    const std::optional<std::string> path =
        desktop.AskSavePath(asSheet ? SheetDialog(SaveDialogFlags) : PuzzleDialog(SaveDialogFlags));
    if (!path) {
        return true;
    }
    if (!asSheet) {
        bytes = platform::AsciiToUtf16Le(PuzzleFileLine(*this, Cells()) + "\n");
    }
    if (!platform::ReplaceFile(*path, bytes)) {
        desktop.ShowMessage(desktop.LoadString(StringCannotSave), desktop.LoadString(StringAppName),
                            platform::MessageIcon::Error, platform::MessageButtons::Ok);
        return false;
    }
    m_savedBoard = BoardState();
    return true;
}

namespace {
bool OpenPuzzleSheet(CPuzzleGame& game, platform::ReadResult read, const std::string& text) {
    TPuzzleSheet sheet;
    std::string error = platform::ReadFailureText(read, MaxPuzzleSheetBytes);
    const bool held = read == platform::ReadResult::Read && ReadPuzzleSheet(text, sheet, error);
    // Every sheet the reader gives fits the game's boards.
    if (!held || !game.InstallPuzzleSheet(sheet)) {
        game.Desktop().ShowMessage(
            FillStrings(game.Desktop().LoadString(StringSheetRefused), {error}),
            game.Desktop().LoadString(StringAppName), platform::MessageIcon::Error,
            platform::MessageButtons::Ok);
        return false;
    }
    return true;
}
} // namespace

bool CPuzzleGame::OpenPuzzle() {
    const std::optional<std::string> path = desktop.AskOpenPath(OpenDialog());
    if (!path) {
        return true;
    }
    return OpenPuzzleFile(*path);
}

bool CPuzzleGame::OpenPuzzleFile(const std::string& path) {
    std::string bytes;
    platform::ReadResult read = platform::ReadFirstLine(path, MaxPuzzleLineBytes, bytes);
    // A sheet starts with a short line of its own; it is then read whole.
    const bool sheet = read == platform::ReadResult::Read && LooksLikePuzzleSheet(bytes);
    if (sheet) {
        read = platform::ReadFile(path, MaxPuzzleSheetBytes, bytes);
    }
    // A folder, a FIFO or a device cannot be opened as a puzzle.
    if (read == platform::ReadResult::Missing || read == platform::ReadResult::CannotOpen ||
        read == platform::ReadResult::NotAFile) {
        desktop.ShowMessage(desktop.LoadString(StringCannotOpen), desktop.LoadString(StringAppName),
                            platform::MessageIcon::Error, platform::MessageButtons::Ok);
        return false;
    }
    // The content is read aside, so that a refused file leaves the game
    // exactly as it was.
    if (sheet) {
        return OpenPuzzleSheet(*this, read, bytes);
    }
    CPuzzleFileContent content;
    if (read == platform::ReadResult::TooLong ||
        !ReadPuzzleTokens(SplitAtSpaces(platform::FirstLineAsAscii(bytes)), content)) {
        desktop.ShowMessage(desktop.LoadString(StringNotPuzzleFile),
                            desktop.LoadString(StringAppName), platform::MessageIcon::Error,
                            platform::MessageButtons::Ok);
        return false;
    }

    InstallPuzzleFileContent(content);
    m_savedBoard = BoardState();
    return true;
}
