// A new game: the generator makes a puzzle of the chosen size and the game
// installs it.
#include "game/puzzle_game.h"
#include "generator/generate_puzzle.h"
#include "generator/graded_levels.h"
#include "platform/desktop.h"
#include "platform/random.h"

#include <vector>

namespace {
constexpr uint32_t GenerationBudgetSeconds = 10;
constexpr int SmallestGeneratedSide = 5;

// Easy, Medium and Hard are levels 1, 2 and 3; any other setting is Medium.
uint32_t LevelFor(int32_t difficulty) {
    return difficulty == 0 ? 1 : difficulty == 2 ? 3 : 2;
}
} // namespace

bool CPuzzleGame::StartNewGame(int gridWidth, int gridHeight) {
    ClearMarksAll();
    if (m_busy) {
        return false;
    }
    m_active = false;
    m_busy = true;
    // Lets the window paint the wait picture before the long computation.
    desktop.LetPendingMessagesThrough(2);
    if (gridWidth > MaxGameSide || gridHeight > MaxGameSide) {
        m_busy = false;
        return false;
    }
    ResizeBoard(std::max(gridWidth, 0), std::max(gridHeight, 0));
    // The fonts of the size index whose side fits the board.
    m_puzzle.SetSizeIndex(SizeIndexForSide(std::max(gridWidth, gridHeight)));
    if (gridWidth < SmallestGeneratedSide || gridHeight < SmallestGeneratedSide) {
        m_busy = false;
        return false;
    }
    const auto width = static_cast<uint32_t>(gridWidth);
    const auto height = static_cast<uint32_t>(gridHeight);
    const std::optional<TGradedLevel> graded = GradedLevelChosen();
    const uint32_t target = BlackTargetFor(width, height, LevelFor(m_settings.m_difficulty));
    std::vector<int32_t> solved(static_cast<size_t>((width + 1) * (height + 1)));
    // Generation never gives up: each failed call is tried again with a fresh
    // seed, until a puzzle is made or the window no longer wants it. It runs
    // off the window's thread; the window takes no input meanwhile, so nothing
    // else draws from the random sequence.
    // The work limits make each seed one puzzle on every machine; a call that
    // reaches them, or runs out of its seconds, is followed by the next seed.
    // A graded level brings its own black target and work limits.
    TGenerationRequest request;
    if (graded) {
        request = GradedRequest(*graded, height, width, GenerationBudgetSeconds);
    } else {
        request.rows = height;
        request.columns = width;
        request.blackTarget = target;
        request.budgetSeconds = GenerationBudgetSeconds;
        request.work = DefaultWorkLimits(height, width);
    }
    uint32_t seed = 0;
    bool made = false;
    TRandom random(platform::RandomState());
    desktop.RunAside([&](const std::atomic<bool>& stop) {
        request.stop = &stop;
        while (!made && !stop) {
            seed = m_seedSource();
            random = TRandom(seed);
            made = GeneratePuzzle(request, random, solved) == TGenerationResult::Generated;
        }
    });
    // The game's own draws go on where the generator's ended.
    platform::srand(random.State());
    if (!made) {
        m_busy = false;
        return false;
    }
    InstallSolvedGrid(gridWidth, gridHeight, solved);
    m_origin = CPuzzleOrigin{
        graded ? GradedLevelNumber(*graded) : LevelFor(m_settings.m_difficulty), seed};
    m_busy = false;
    return true;
}

void CPuzzleGame::OnNewGame(int sizeIndex) {
    // A request while a puzzle is made would change the size and flags of the
    // puzzle under way; StartNewGame alone would only refuse the generation.
    if (m_busy || !OfferToSaveGame()) {
        return;
    }
    const int side = SideForSizeIndex(sizeIndex);
    m_puzzle.SetSizeIndex(sizeIndex);
    m_active = false;
    m_marksShown = false;
    m_handEntry = false;
    ResetProgress();
    UpdatePadVisibility();
    desktop.InvalidateMainWindow();
    const bool made = StartNewGame(side, side);
    UpdatePadVisibility();
    // A generation stopped (the window closing) or refused leaves no puzzle
    // on the board, and the menu stays that of an empty board.
    if (made) {
        m_play.viewState = ViewPlaying;
    }
    desktop.RedrawMainWindow();
}
