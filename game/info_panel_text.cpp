/*
 * Gathers what the information panel shows into one structure of finished texts, read afresh from
 * the game on each call. Fields that do not apply stay empty: without a puzzle on view or during
 * hand entry that is all of them, and a solved game stops before hints, mistakes and runs. For the
 * cell under the cursor, the runs through it are listed with their combinations, each checked
 * against the digits already placed.
 */
#include "game/info_panel_text.h"

#include "game/hint.h"
#include "game/line_text.h"
#include "game/puzzle_game.h"
#include "game/run_span.h"
#include "platform/desktop.h"

#include <algorithm>

namespace {

// Seconds are padded to two digits and minutes are not wrapped into hours: 65 gives "1:05", 3600
// gives "60:00".
std::string Clock(uint32_t seconds) {
    const uint32_t rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// An unknown level gives 0, on which the caller leaves the level line out.
int LevelStringId(uint32_t level) {
    switch (level) {
    case 1:
        return StringDifficultyEasy;
    case 2:
        return StringDifficultyMedium;
    case 3:
        return StringDifficultyHard;
    default:
        return 0;
    }
}

// The run's combinations from the full list, each ruled out when a digit
// already placed in the run is not among its digits.
TPanelRun PanelRun(CPuzzleGame& game, const CRunSpan& span) {
    const int clue = span.across ? game.AcrossSums()[span.clueX][span.clueY]
                                 : game.DownSums()[span.clueX][span.clueY];
    TPanelRun run;
    run.heading = FillNumbers(
        game.Desktop().LoadString(span.across ? StringPanelAcrossRun : StringPanelDownRun),
        {clue, span.length});
    const int index = span.across ? game.AcrossRunIndex()[span.clueX][span.clueY]
                                  : game.DownRunIndex()[span.clueX][span.clueY];
    // A run without a record of combinations still shows its heading.
    if (index < 0 || index >= static_cast<int>(game.AllRunCombinations().size())) {
        return run;
    }
    // Bit d stands for digit d. Empty cells add nothing, so a run without digits rules out no
    // combination.
    unsigned placed = 0;
    for (int p = 0; p < span.length; ++p) {
        const int digit = span.across ? game.Cells()[span.firstX + p][span.firstY]
                                      : game.Cells()[span.firstX][span.firstY + p];
        if (digit >= 1 && digit <= 9) {
            placed |= 1u << digit;
        }
    }
    const CRunRecord& record = game.AllRunCombinations()[static_cast<size_t>(index)];
    for (int j = 0; j < record.count && j < MaxRunCombinations; ++j) {
        TPanelCombination combination;
        unsigned digits = 0;
        for (int p = 0; p < record.length && p < 9; ++p) {
            const int digit = record.combinations[j][p];
            if (p != 0) {
                combination.digits += ',';
            }
            combination.digits += std::to_string(digit);
            digits |= 1u << digit;
        }
        // Any placed digit missing from the combination rules it out. With 1 placed, placed is 2;
        // the combination 7,9 has digits 128 + 512 = 640, and 2 & ~640 is not 0.
        combination.ruledOut = (placed & ~digits) != 0;
        run.combinations.push_back(std::move(combination));
    }
    return run;
}

} // namespace

TInfoPanelContent InfoPanelContent(CPuzzleGame& game) {
    TInfoPanelContent content;
    platform::Desktop& desktop = game.Desktop();
    if (!game.Active() || game.Busy() || game.Width() <= 0 || game.Height() <= 0) {
        return content;
    }
    if (game.HandEntry()) {
        return content; // nothing to tell of a puzzle not yet checked
    }
    // A hidden timer still gives its time once the puzzle is solved.
    if (game.Settings().m_showTimer || game.Solved()) {
        content.time = desktop.LoadString(StringTime) + ": " + Clock(game.Seconds());
    }
    content.aids = desktop.LoadString(game.AidUsed() ? StringAidsUsed : StringNoAidsUsed);
    if (game.Origin()) {
        if (const int level = LevelStringId(game.Origin()->level); level != 0) {
            content.level =
                FillStrings(desktop.LoadString(StringPanelLevel), {desktop.LoadString(level)});
        }
    }
    // The first call for a puzzle may have to work the grade out before it returns; the game keeps
    // it for later calls.
    content.grade = game.GradeOnBoard();
    if (game.Solved()) {
        content.solved = FillStrings(desktop.LoadString(StringSolvedIn), {Clock(game.Seconds())});
        return content;
    }
    if (const CHint* hint = game.HintInView()) {
        content.hint = hint->text;
    }
    if (const std::string* report = game.MistakeReportInView()) {
        content.mistakes = *report;
    }
    if (game.Play().cursorShown && game.AcceptsTaps()) {
        // Keeps the position inside the grid before it is used to look up runs.
        const int x = std::clamp(game.Play().cursorX, 0, game.Width() - 1);
        const int y = std::clamp(game.Play().cursorY, 0, game.Height() - 1);
        for (const bool across : {true, false}) {
            const std::optional<CRunSpan> span = RunThrough(game, x, y, across);
            // The across run comes first; a direction with no run through the cell, or a run
            // without a clue, is left out.
            if (span && span->HasClue()) {
                content.runs.push_back(PanelRun(game, *span));
            }
        }
    }
    return content;
}
