#pragma once

// The identifiers of the program's resources that code refers to: the commands
// of menu 28 (resources/*/menu.txt) and the string table (resources/*/strings.txt).
// Every language module carries the same identifiers. Each is defined here and
// nowhere else; the game, the window, the command line and the tests share them.

// The range of identifiers the string table may use.
inline constexpr int StringIdFirst = 32771;
// The design's strings end at 32865; the ranges given out for new ones end at
// 33299.
inline constexpr int StringIdLast = 33299;

// Strings.
inline constexpr int StringSizeSmall = 32775;
inline constexpr int StringSizeMedium = 32776;
inline constexpr int StringSizeLarge = 32777;
inline constexpr int StringAboutCaption = 32780;
inline constexpr int StringShowHideSolution = 32794;
inline constexpr int StringVisit = 32800;
inline constexpr int StringExitQuestion = 32802;
inline constexpr int StringDifficultyEasy = 32803;
inline constexpr int StringDifficultyMedium = 32804;
inline constexpr int StringDifficultyHard = 32805;
inline constexpr int StringThemeBlue = 32806;
inline constexpr int StringThemeGreen = 32807;
inline constexpr int StringThemeGray = 32808;
inline constexpr int StringThemeRed = 32809;
inline constexpr int StringThemePurple = 32810;
inline constexpr int StringEnterByHandCaption = 32811;
inline constexpr int StringEnterByHandExplanation = 32812;
inline constexpr int StringCreate = 32813;
inline constexpr int StringOk = 32814;
inline constexpr int StringAbort = 32815;
inline constexpr int StringSetDifficultyCaption = 32816;
inline constexpr int StringSave = 32817;
inline constexpr int StringSettingsCaption = 32818;
inline constexpr int StringColorTheme = 32819;
inline constexpr int StringPlayOptions = 32820;
inline constexpr int StringShowTimer = 32821;
inline constexpr int StringPreventDoubles = 32822;
inline constexpr int StringShowRemaining = 32823;
inline constexpr int StringNewspaperColors = 32840;
inline constexpr int StringAppName = 32841; // the caption of every message box
inline constexpr int StringTime = 32842;
inline constexpr int StringCrossSumsCaption = 32843;
inline constexpr int StringHorizontalSum = 32844;
inline constexpr int StringVerticalSum = 32845;
inline constexpr int StringCrossSumHint = 32846;
inline constexpr int StringCrossSumsFrame = 32847;
inline constexpr int StringCheckAndPlay = 32850;
inline constexpr int StringCongratulations = 32852;
inline constexpr int StringOnlyGeneratedGrids = 32853;
inline constexpr int StringPickCell = 32854;
inline constexpr int StringWebAddress = 32855;
inline constexpr int StringShowSolution = 32856;
inline constexpr int StringCannotOpen = 32857;
inline constexpr int StringNotPuzzleFile = 32858;
inline constexpr int StringCannotSave = 32859;
inline constexpr int StringRestart = 32860;
inline constexpr int StringNotSolvable = 32861;
inline constexpr int StringSolvable = 32862;
inline constexpr int StringHorizontalCombinations = 32863;
inline constexpr int StringVerticalCombinations = 32864;
// Desktop links and the help viewer.
inline constexpr int StringNoWebBrowser = 32900;
inline constexpr int StringNoMailProgram = 32901;
inline constexpr int StringHelpCaption = 32902;
inline constexpr int StringHelpMissing = 32903;
inline constexpr int StringHelpBack = 32904;
inline constexpr int StringHelpForward = 32905;
// Printing and exporting.
inline constexpr int StringIncludeSolution = 32922;
inline constexpr int StringExportFilter = 32923;
inline constexpr int StringCannotExport = 32924;
inline constexpr int StringSeed = 32925;
inline constexpr int StringSolution = 32926;
inline constexpr int StringSolutions = 32927;
// The board, the pad and the pen label as assistive technology reads them out.
inline constexpr int StringCellPosition = 32928;
inline constexpr int StringClueDownAcross = 32929;
inline constexpr int StringClueDown = 32930;
inline constexpr int StringClueAcross = 32931;
inline constexpr int StringBlackCell = 32932;
inline constexpr int StringEmptyCell = 32933;
inline constexpr int StringMarks = 32934;
inline constexpr int StringBoardName = 32935;
inline constexpr int StringEraseButton = 32936;
inline constexpr int StringClueCellButton = 32937;
inline constexpr int StringPenLabelName = 32938;
// The status line's runs through the cursor cell: "Across %i in %u: %u way".
inline constexpr int StringAcrossRunOneWay = 32943;
inline constexpr int StringAcrossRunWays = 32944;
inline constexpr int StringDownRunOneWay = 32945;
inline constexpr int StringDownRunWays = 32946;
inline constexpr int StringNoMistakes = 32947;
inline constexpr int StringOneMistake = 32948;
inline constexpr int StringMistakes = 32949; // "%u digits ..."
inline constexpr int StringMarkMode = 32950;

// Hints and the logical grade. A hint names a run by its clue, direction and
// length; the technique names follow the logical solver's order.
inline constexpr int StringHintClueAcross = 33001;
inline constexpr int StringHintClueDown = 33002;
inline constexpr int StringHintSingleCandidate = 33003;
inline constexpr int StringHintOneCombination = 33004;
inline constexpr int StringHintRunDigits = 33005;
inline constexpr int StringHintOnlyPlace = 33006;
inline constexpr int StringHintCombinationRuledOut = 33007;
inline constexpr int StringHintRunSubset = 33008;
inline constexpr int StringHintRegionSum = 33009;
inline constexpr int StringHintShortTrial = 33010;
inline constexpr int StringHintApply = 33011;
inline constexpr int StringHintMistake = 33012;
inline constexpr int StringHintWrongMark = 33013;
inline constexpr int StringHintStuck = 33014;
inline constexpr int StringSeveralSolutions = 33025; // after Check & Play's "solvable"

// Commands of menu 28.
inline constexpr int CommandExit = 32866;
inline constexpr int CommandSavePuzzle = 32867;
inline constexpr int CommandOpenPuzzle = 32868;
inline constexpr int CommandSettings = 32869;
inline constexpr int CommandAbout = 32870;
inline constexpr int CommandShowRandomCell = 32871;
inline constexpr int CommandSmall = 32872;
inline constexpr int CommandMedium = 32873;
inline constexpr int CommandLarge = 32874;
inline constexpr int CommandShowDesiredCell = 32875;
inline constexpr int CommandShowHideMarkup = 32876;
inline constexpr int CommandShowHideSolution = 32877;
inline constexpr int CommandRestartPuzzle = 32878;
inline constexpr int CommandLockNumbers = 32879;
inline constexpr int CommandUnlockNumbers = 32880;
inline constexpr int CommandHelpIndex = 32881;
inline constexpr int CommandVisit = 32883;
inline constexpr int CommandMail = 32884;
inline constexpr int CommandEnterByHand = 32885;
inline constexpr int CommandSetDifficulty = 32886;
inline constexpr int CommandLanguage = 32887;
inline constexpr int CommandUndo = 32888;
inline constexpr int CommandRedo = 32889;
inline constexpr int CommandPrint = 32920;
inline constexpr int CommandExport = 32921;

// The game in progress and the statistics.
inline constexpr int StringResumeSetAside = 32960;
inline constexpr int StringStatisticsSetAside = 32961;
inline constexpr int StringCannotSaveStatistics = 32962;
inline constexpr int StringStatisticsCaption = 32963;
inline constexpr int StringStatisticsSize = 32964;
inline constexpr int StringStatisticsLevel = 32965;
inline constexpr int StringStatisticsGames = 32966;
inline constexpr int StringStatisticsBest = 32967;
inline constexpr int StringStatisticsAverage = 32968;
inline constexpr int StringStatisticsAllGames = 32969;
inline constexpr int StringStatisticsWithoutAids = 32970;
inline constexpr int StringStatisticsNoGames = 32971;
inline constexpr int StringStatisticsReset = 32972;
inline constexpr int StringStatisticsClose = 32973;
inline constexpr int StringStatisticsResetQuestion = 32974;
inline constexpr int CommandStatistics = 32976;
inline constexpr int CommandHint = 33000;
inline constexpr int CommandCheckForMistakes = 32940;
inline constexpr int CommandExtraLarge = 32941; // New Game, 12 x 12
inline constexpr int CommandHuge = 32942;       // New Game, 14 x 14

// Accessibility: what a screen reader says of the board's cells.
inline constexpr int StringAcrossRun = 33130;     // "across %u in %u": sum and length
inline constexpr int StringDownRun = 33131;       // "down %u in %u"
inline constexpr int StringHintHighlight = 33132; // a cell of the hint in view
inline constexpr int StringMarkedMistake = 33133; // struck out by the mistake check
// Search: long searches the player can stop.
inline constexpr int StringCancel = 33050; // the button beside the wait picture
// Levels by technique (graded levels), and the grade in the levels' words.
inline constexpr int CommandGradedLevels = 33080;    // New Game, checkable
inline constexpr int StringGradedLevels = 33081;     // the Set Difficulty check box
inline constexpr int StringDifficultyExpert = 33082; // the list's fourth item, graded only
inline constexpr int StringGradeEasy = 33083;
inline constexpr int StringGradeMedium = 33084;
inline constexpr int StringGradeHardOneTrial = 33085;
inline constexpr int StringGradeHardTrials = 33086;   // %s: the number of guesses
inline constexpr int StringGradeExpertTrials = 33087; // %s likewise
inline constexpr int StringGradeExpertSearch = 33088;
// Failed saves and refused files, named with the reason (33110 to 33129).
inline constexpr int StringCannotSaveSettings = 33110;
inline constexpr int StringCannotExportFile = 33111;
inline constexpr int StringCannotKeepGame = 33112;
inline constexpr int StringGameKeptAgain = 33113;
inline constexpr int StringAnotherCopyKeepsGame = 33114;
inline constexpr int StringHelpPageRefused = 33115;
// The board's look and the first start (33150 to 33169).
inline constexpr int StringThemeSystem = 33150;
inline constexpr int StringLanguageExplanation = 33151;
inline constexpr int StringBoardColors = 33152;
inline constexpr int StringResume = 33153;     // the start's button for the game kept
inline constexpr int StringGenerating = 33154; // while a new puzzle is made
// 33160 to 33163: the first start's dialog template and its controls
// (ui/dialogs.h).
// Play that informs without interrupting: the information panel, the live run
// marks, pause, the question before a game in progress is left, the About box.
inline constexpr int CommandPause = 33170;
inline constexpr int CommandInfoPanel = 33171;
inline constexpr int CommandConflictMarks = 33172;
inline constexpr int StringPaused = 33173;
inline constexpr int StringLeaveGameQuestion = 33174;
inline constexpr int StringInfoPanelName = 33175;
inline constexpr int StringPanelAcrossRun = 33176; // "Across %u in %u:", clue then cells
inline constexpr int StringPanelDownRun = 33177;
inline constexpr int StringRuledOut = 33178;
inline constexpr int StringPanelLevel = 33179; // "Level: %s"
inline constexpr int StringAidsUsed = 33180;
inline constexpr int StringNoAidsUsed = 33181;
inline constexpr int StringSolvedIn = 33182; // "Solved in %s"
inline constexpr int StringAboutDescription = 33183;
inline constexpr int StringLicence = 33184;
inline constexpr int StringRepeatedDigit = 33185;
inline constexpr int StringRunWrong = 33186;
inline constexpr int StringRunDone = 33187;
inline constexpr int StringPanelHint = 33188;
inline constexpr int StringPanelMistakes = 33189;
inline constexpr int StringPanelRuns = 33190;
inline constexpr int StringSameDigit = 33191;
inline constexpr int StringRunStateAcross = 33192; // "across %s", a run's state
inline constexpr int StringRunStateDown = 33193;

// Shared puzzles and hand entry.
inline constexpr int StringCrossSumsCancel = 33026; // the Cross Sums dialog's cancel button

// Boards of any size.
inline constexpr int StringBoardBeyondPuzzleFile =
    33230; // Save of a board a puzzle file cannot hold
// Enter by Hand's width and height (33260 to 33279).
inline constexpr int StringHandEntryWidth = 33260;
inline constexpr int StringHandEntryHeight = 33261;
// Puzzles shared as addresses (33200 to 33229).
inline constexpr int CommandOpenAddress = 33200; // File > Open Address...
inline constexpr int CommandCopyAddress = 33201; // File > Copy Address
inline constexpr int StringOpenAddressTitle = 33202;
inline constexpr int StringOpenAddressPrompt = 33203;
inline constexpr int StringAddressRefused = 33204;  // "%s": the reader's reason
inline constexpr int StringAddressTooLarge = 33205; // columns, rows, the largest side
inline constexpr int StringNoAddress = 33206;       // "%s": the writer's reason
// Puzzle sheets opened, saved and kept by the game (33280 to 33299).
inline constexpr int StringSheetRefused = 33280;  // "%s": the reader's reason
inline constexpr int StringNoSheetEither = 33281; // "%s": why the sheet would not read back
// Puzzles opened as typed text (33207 to 33229).
inline constexpr int StringPuzzleTextRefused = 33207; // "%s": the reader's reason
inline constexpr int StringPuzzleTextSize = 33208;   // columns, rows, the smallest and largest side
inline constexpr int StringPuzzleTextFilter = 33209; // the open dialog's name of typed texts
inline constexpr int StringAllFilesFilter = 33210;   // the open dialog's name of every file
