/*
 * Checks the English string table against a list of ids, then the small text helpers that fill
 * numbers into messages, split lines and read numbers. The table is checked in both directions:
 * each listed id must have a text, and the table may hold no more entries than the list. The
 * helpers are plain functions of their arguments, so these tests need no game, desktop or folder.
 * Their cases dwell on the edges: too few or too many numbers, stray percent signs, and text
 * without digits or words.
 */
#include "game/line_text.h"
#include "platform/string_table.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

namespace {

TEST(EnglishStrings, HoldEveryIdOfTheProgram) {
    // This list is kept by hand next to the table. A string added to the table must be added here
    // too, or the size comparison below fails. Each id must stand here once: a second mention
    // would raise std::size(ids) by one, and the comparison would fail although the table is
    // complete.
    const int ids[] = {StringSizeSmall,
                       StringSizeMedium,
                       StringSizeLarge,
                       StringAboutCaption,
                       StringShowHideSolution,
                       StringVisit,
                       StringExitQuestion,
                       StringDifficultyEasy,
                       StringDifficultyMedium,
                       StringDifficultyHard,
                       StringThemeBlue,
                       StringThemeGreen,
                       StringThemeGray,
                       StringThemeRed,
                       StringThemePurple,
                       StringEnterByHandCaption,
                       StringEnterByHandExplanation,
                       StringCreate,
                       StringOk,
                       StringAbort,
                       StringSetDifficultyCaption,
                       StringSave,
                       StringSettingsCaption,
                       StringColorTheme,
                       StringPlayOptions,
                       StringShowTimer,
                       StringPreventDoubles,
                       StringShowRemaining,
                       StringNewspaperColors,
                       StringAppName,
                       StringTime,
                       StringCrossSumsCaption,
                       StringHorizontalSum,
                       StringVerticalSum,
                       StringCrossSumHint,
                       StringCrossSumsFrame,
                       StringCheckAndPlay,
                       StringCongratulations,
                       StringOnlyGeneratedGrids,
                       StringPickCell,
                       StringWebAddress,
                       StringShowSolution,
                       StringCannotOpen,
                       StringNotPuzzleFile,
                       StringCannotSave,
                       StringRestart,
                       StringNotSolvable,
                       StringSolvable,
                       StringHorizontalCombinations,
                       StringVerticalCombinations,
                       StringNoWebBrowser,
                       StringNoMailProgram,
                       StringHelpCaption,
                       StringHelpMissing,
                       StringHelpBack,
                       StringHelpForward,

                       StringIncludeSolution,
                       StringExportFilter,
                       StringCannotExport,
                       StringSeed,
                       StringSolution,
                       StringSolutions,
                       StringCellPosition,
                       StringClueDownAcross,
                       StringClueDown,
                       StringClueAcross,
                       StringBlackCell,
                       StringEmptyCell,
                       StringMarks,
                       StringBoardName,
                       StringEraseButton,
                       StringClueCellButton,
                       StringPenLabelName,
                       StringAcrossRun,
                       StringDownRun,
                       StringHintHighlight,
                       StringMarkedMistake,
                       StringResumeSetAside,
                       StringStatisticsSetAside,
                       StringCannotSaveStatistics,
                       StringStatisticsCaption,
                       StringStatisticsSize,
                       StringStatisticsLevel,
                       StringStatisticsGames,
                       StringStatisticsBest,
                       StringStatisticsAverage,
                       StringStatisticsAllGames,
                       StringStatisticsWithoutAids,
                       StringStatisticsNoGames,
                       StringStatisticsReset,
                       StringStatisticsClose,
                       StringStatisticsResetQuestion,
                       StringHintClueAcross,
                       StringHintClueDown,
                       StringHintSingleCandidate,
                       StringHintOneCombination,
                       StringHintRunDigits,
                       StringHintOnlyPlace,
                       StringHintCombinationRuledOut,
                       StringHintRunSubset,
                       StringHintRegionSum,
                       StringHintShortTrial,
                       StringHintApply,
                       StringHintMistake,
                       StringHintWrongMark,
                       StringHintStuck,
                       StringSeveralSolutions,
                       StringAcrossRunOneWay,
                       StringAcrossRunWays,
                       StringDownRunOneWay,
                       StringDownRunWays,
                       StringNoMistakes,
                       StringOneMistake,
                       StringMistakes,
                       StringMarkMode,
                       StringCancel,

                       StringGradedLevels,
                       StringDifficultyExpert,
                       StringGradeEasy,
                       StringGradeMedium,
                       StringGradeHardOneTrial,
                       StringGradeHardTrials,
                       StringGradeExpertTrials,
                       StringGradeExpertSearch,

                       StringCannotSaveSettings,
                       StringCannotExportFile,
                       StringCannotKeepGame,
                       StringGameKeptAgain,
                       StringAnotherCopyKeepsGame,
                       StringHelpPageRefused,

                       StringThemeSystem,
                       StringLanguageExplanation,
                       StringBoardColors,
                       StringResume,
                       StringGenerating,

                       StringPaused,
                       StringLeaveGameQuestion,
                       StringInfoPanelName,
                       StringPanelAcrossRun,
                       StringPanelDownRun,
                       StringRuledOut,
                       StringPanelLevel,
                       StringAidsUsed,
                       StringNoAidsUsed,
                       StringSolvedIn,
                       StringAboutDescription,
                       StringLicence,
                       StringRepeatedDigit,
                       StringRunWrong,
                       StringRunDone,
                       StringPanelHint,
                       StringPanelMistakes,
                       StringPanelRuns,
                       StringSameDigit,
                       StringRunStateAcross,
                       StringRunStateDown,
                       StringCrossSumsCancel,
                       StringBoardBeyondPuzzleFile,
                       StringOpenAddressTitle,
                       StringOpenAddressPrompt,
                       StringAddressRefused,
                       StringAddressTooLarge,
                       StringNoAddress,
                       StringSheetRefused,
                       StringNoSheetEither,
                       StringPuzzleTextRefused,
                       StringPuzzleTextSize,
                       StringPuzzleTextFilter,
                       StringAllFilesFilter,
                       StringHandEntryWidth,
                       StringHandEntryHeight};
    const platform::StringTable& english = platform::EnglishStrings();
    // The check inside the loop does not stop the test, so one run reports all the ids without a
    // text and not just the first.
    for (const int id : ids) {
        // The id is printed because the text, being empty, could not tell which entry is meant.
        EXPECT_FALSE(platform::StringOf(english, id).empty()) << id;
    }
    // The loop alone would not notice an entry that the list lacks. Once each listed id is known
    // to have a text, equal sizes mean that the table holds nothing else: with one extra entry the
    // loop would still pass, but the table would be one larger than the list.
    EXPECT_EQ(english.size(), std::size(ids));
    // Texts stand exactly as the program shows them, "&&" included.
    EXPECT_EQ(english.at(StringCheckAndPlay), "&Check && Play");
    EXPECT_EQ(english.at(StringThemeRed), "Red");
    EXPECT_EQ(english.at(StringThemePurple), "Purple");
    // The two literals join into a single text, so the space that ends the first one is part of
    // what is compared.
    EXPECT_EQ(english.at(StringEnterByHandExplanation),
              "Write in a puzzle. To let Tessarine check it and then play it, open the "
              "Assistant menu and select Check && Play.");
}

TEST(MessageText, FillsOnlyTheNumbersItIsGiven) {
    // The numbers are used from left to right: 3 goes into the first "%u" and 7 into the second.
    EXPECT_EQ(FillNumbers("in %u minutes and %u seconds!", {3, 7}), "in 3 minutes and 7 seconds!");
    // Traced from the left: "%u" takes 5, "%%" becomes a single percent sign, "%s" stays as it is
    // and uses up no number, the next "%u" takes 6, and the last one stays in the text because no
    // number is left for it.
    EXPECT_EQ(FillNumbers("%u%% %s %u %u", {5, 6}), "5% %s 6 %u");
    // A percent sign with nothing after it is kept, and a number that finds no place is ignored.
    EXPECT_EQ(FillNumbers("ends with %", {1}), "ends with %");
}

TEST(LineText, SplitsAtRunsOfSpacesAndReadsLeadingDigits) {
    // Spaces at the start, at the end and doubled in the middle yield no empty pieces, so the
    // place of a word in the result does not depend on how widely the line is spaced.
    EXPECT_EQ(SplitAtSpaces("  a  bc d "), (std::vector<std::string_view>{"a", "bc", "d"}));
    // A line of nothing but spaces gives an empty list, not a list with one empty piece, so a
    // caller has to check the size before it takes the first word.
    EXPECT_TRUE(SplitAtSpaces("   ").empty());
    EXPECT_EQ(LeadingNumber("111"), 111u);
    // Reading stops at the first character that is not a digit and keeps what came before it; the
    // rest of the word is no error.
    EXPECT_EQ(LeadingNumber("12abc"), 12u);
    // The minus sign is not a digit, so no digits lead the text and the result is 0; the 5 behind
    // the sign is not reached.
    EXPECT_EQ(LeadingNumber("-5"), 0u);
    // Empty text gives 0 as well. The result alone therefore cannot tell a written zero from text
    // without a leading number, and a caller that cares must look at the text itself.
    EXPECT_EQ(LeadingNumber(""), 0u);
    // This is the largest value of 32 unsigned bits, which a reader limited to signed 32-bit
    // numbers could not return, as those end at 2147483647. Converting -1 to unsigned gives the
    // same bits, hence the round trip.
    EXPECT_EQ(LeadingNumber("4294967295"), 4294967295u); // "%u" of -1 reads back as -1
}

} // namespace
