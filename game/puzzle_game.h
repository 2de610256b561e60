#pragma once

#include "engine/logical_solver.h"
#include "game/board_painter.h"
#include "game/color_themes.h"
#include "game/grade_aside.h"
#include "game/move_history.h"
#include "game/play_state.h"
#include "game/preferences.h"
#include "game/puzzle.h"
#include "game/statistics.h"
#include "generator/graded_levels.h"
#include "resources/resource_ids.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CHint;
struct CPuzzleFileContent;
struct CResumeState;
struct TGridText;
struct TPuzzleSheet;
struct TRunConflicts;
enum class ResumeRead;

namespace platform {
class Desktop;
struct CrossSums;
class DrawingContext;
} // namespace platform

// m_language before a language has been chosen.
inline constexpr int32_t LanguageNotChosen = 666;

// The state of one menu item: enabled, and the string id of its text (0 keeps
// the text of the menu).
struct CMenuItemState {
    bool enabled = false;
    int textId = 0;
};

// Where the puzzle on the board came from, when this run generated it.
struct CPuzzleOrigin {
    uint32_t level = 0; // 1 easy, 2 medium, 3 hard
    uint32_t seed = 0;  // the seed of the generator call that made it
};

// What a move of the player can change, as Undo and Redo put it back.
struct CBoardState {
    CCellGrid cells{};
    CMarkGrid marks{};
    CGrid<int32_t> acrossSum{};
    CGrid<int32_t> downSum{};
    bool marksShown = false;
    CGrid<uint8_t> mistakes{}; // 1 where the mistake check found a wrong digit

    bool operator==(const CBoardState&) const = default;
};

// The player's settings, stored in config.ini in this order.
struct CSettings {
    bool m_reservedFlag = false; // kept only for the file
    int32_t m_difficulty = 0;    // 0 easy, 1 medium, 2 hard
    int32_t m_theme = 0;         // the colour theme's list position
    bool m_showTimer = true;
    bool m_preventDoubles = true;
    bool m_showRemaining = false;
    bool m_newspaperColors = false;
    int32_t m_language = LanguageNotChosen; // 0 English, 1 German, 2 Norwegian, 3 French

    bool operator==(const CSettings&) const = default;
};

// The one game object: the puzzle on the board and the player's progress in
// it, the settings and the paths of the program's files. Every flow of the
// window has its game-side steps here, so that each can run without a window.
class CPuzzleGame {
public:
    // Paths are formed from programDir, the folder holding the executable; the
    // settings are loaded from there or from the user's configuration folder.
    CPuzzleGame(platform::Desktop& platformDesktop, std::string programDir);
    CPuzzleGame(const CPuzzleGame&) = delete;
    CPuzzleGame& operator=(const CPuzzleGame&) = delete;

    // Read-only views of the board: its columns and rows, the cells as
    // played, the solution and the clues.
    int32_t Width() const { return m_puzzle.Width(); }
    int32_t Height() const { return m_puzzle.Height(); }
    const CCellGrid& Cells() const { return m_puzzle.Cells(); }
    const CCellGrid& Solution() const { return m_puzzle.Solution(); }
    const CGrid<int32_t>& AcrossSums() const { return m_puzzle.AcrossSums(); }
    const CGrid<int32_t>& DownSums() const { return m_puzzle.DownSums(); }
    // And of the game around it.
    bool Active() const { return m_active; } // a puzzle is on the board
    bool HandEntry() const { return m_handEntry; }
    bool Busy() const { return m_busy; }
    const CPlayState& Play() const { return m_play; }
    int32_t ViewState() const { return m_play.viewState; }
    int32_t Pen() const { return m_play.pen; }
    CGridCell Cursor() const { return {m_play.cursorX, m_play.cursorY}; }
    bool CursorShown() const { return m_play.cursorShown; }
    const std::optional<CPuzzleOrigin>& Origin() const { return m_origin; }
    const std::vector<CGridCell>& DifferingCells() const { return m_differingCells; }
    bool CheckStopped() const { return m_checkStopped; }
    const CSettings& Settings() const { return m_settings; }
    const CPreferences& Preferences() const { return m_preferences; }
    // preferences.ini, where the window also keeps its place and zoom.
    CPreferences& WindowPreferences() { return m_preferences; }
    const CStatistics& Statistics() const { return m_statistics; }
    const std::string& ResumePath() const { return m_resumePath; }
    const std::string& HelpPath() const { return m_helpPath; }
    const std::string& ConfigPath() const { return m_configPath; }
    platform::Desktop& Desktop() const { return desktop; }
    // The rest of the board, read only: the player's pencil marks, the locked
    // cells, the last mistake check's marks, the size class the fonts are
    // chosen by and the time played.
    const CMarkGrid& Marks() const { return m_puzzle.Marks(); }
    const CCellGrid& Locked() const { return m_puzzle.Locked(); }
    const CGrid<uint8_t>& Mistakes() const { return m_mistakes; }
    int32_t SizeIndex() const { return m_puzzle.SizeIndex(); }
    uint32_t Seconds() const { return m_seconds; }
    bool MarksShown() const { return m_marksShown; }
    bool Solved() const { return m_solved; }
    bool SolutionShown() const { return m_solutionShown; }
    bool AidUsed() const { return m_aidUsed; }
    // The player's cells while the solution is shown, nothing otherwise.
    const CCellGrid* CellsUnderSolution() const { return m_savedCells.get(); }
    // The runs: the index of the run a clue cell heads in each direction,
    // the clue cell heading each white cell's runs, and the runs with the
    // combinations still possible and with all of them.
    const CGrid<int32_t>& AcrossRunIndex() const { return m_puzzle.AcrossRunIndex(); }
    const CGrid<int32_t>& DownRunIndex() const { return m_puzzle.DownRunIndex(); }
    const CGrid<CCluePosition>& AcrossClueOf() const { return m_puzzle.AcrossClueOf(); }
    const CGrid<CCluePosition>& DownClueOf() const { return m_puzzle.DownClueOf(); }
    std::span<const CRunRecord> Runs() const { return m_puzzle.Runs(); }
    std::span<const CRunRecord> AllRunCombinations() const { return m_puzzle.AllRunCombinations(); }
    const CCandidateFinder& CandidateFinder() const { return m_puzzle.CandidateFinder(); }
    const std::optional<TGrade>& GradeFound() const { return m_grade; }
    const CMoveHistory<CBoardState>& Moves() const { return m_moves; }
    const std::string& StatisticsPath() const { return m_statisticsPath; }
    const std::string& DataFolderInUse() const { return m_dataFolderInUse; }
    bool KeepFailing() const { return m_keepFailing; }

    // Shared queries on the grid; callers pass cells of the board.
    // direction 0 down, otherwise across
    int SumRun(int direction, int x, int y) const { return m_puzzle.SumRun(direction, x, y); }
    // The run index stored at the clue cell found walking left (up) from the
    // cell's neighbour; -1 for a cell in column (row) 0.
    int AcrossRunOf(int x, int y) const { return m_puzzle.AcrossRunOf(x, y); }
    int DownRunOf(int x, int y) const { return m_puzzle.DownRunOf(x, y); }
    int RemainingAcrossSum(int sum, int x, int y) const {
        return m_puzzle.RemainingAcrossSum(sum, x, y);
    }
    int RemainingDownSum(int sum, int x, int y) const {
        return m_puzzle.RemainingDownSum(sum, x, y);
    }
    void ClearMarksAll() { m_puzzle.ClearMarksAll(); }
    void ClearMarks(int x, int y) { m_puzzle.ClearMarks(x, y); }

    // Game flow.
    bool StartNewGame(int gridWidth, int gridHeight);
    // Installs a solved grid (row-major, -1 black, 1 to 9 digits) as the new
    // puzzle, as a new game does once the generator has returned: clue sums,
    // solution, empty white cells, runs, locked black cells, pen 0, in play.
    void InstallSolvedGrid(int gridWidth, int gridHeight, std::span<const int32_t> values);
    // Makes the solved grid standing in the cells the puzzle: clue sums and
    // solution, empty white cells, runs, locked black cells.
    void InstallSolution();
    // What every puzzle put on the board starts from: the eraser chosen, the
    // time at 0, not completed, the solution hidden.
    void ResetProgress();
    void ComputeClueSums() { m_puzzle.ComputeClueSums(); }
    void BuildRuns() { m_puzzle.BuildRuns(); }
    int PruneCombinations() { return m_puzzle.PruneCombinations(); }
    void StartHandEntry(int gridWidth, int gridHeight);
    // Empties every grid of the board and sizes it to gridWidth columns and
    // gridHeight rows, with one spare column and row that read as empty.
    void ResizeBoard(int gridWidth, int gridHeight);
    void ClearOrphanClues() { m_puzzle.ClearOrphanClues(); }
    bool CheckPuzzle();

    // The game-side steps of the main window's handlers.
    // What the main window starts from: nothing on the board, no pen chosen,
    // the time at 0.
    void OnMainWindowOpened();
    void OnNewGame(int sizeIndex);
    void OnGradedLevels();             // New Game's checkable item: graded levels on or off
    void OnEnterByHand(int sizeIndex); // after the size dialog ended with OK
    // An empty board of gridWidth columns and gridHeight rows to write a
    // puzzle in, MinGameSide to MaxGameSide each; other sizes change nothing.
    void OnEnterByHand(int gridWidth, int gridHeight);
    void OnCheckAndPlay();
    // Timer 123, every second: the time counts while the clock runs (the
    // window is neither minimised nor under a modal dialog) and no pause
    // holds it.
    void OnSecondTick(bool clockRuns = true);
    void OnShowHideSolution(); // Check & Play while writing in by hand
    void OnRestartPuzzle();
    void OnOpenPuzzle();
    void OnShowRandomCell();
    void OnShowDesiredCell();
    void OnShowHideMarkup();
    void OnLockNumbers();
    void OnUnlockNumbers();
    void OnSavePuzzle();
    void SetPen(int32_t pen); // a pad button: PenErase, 1 to 9 or PenBlack
    void UpdatePadVisibility();
    // A tap with the pen PenBlack whose cross-sum dialog ended with OK.
    void OnCrossSumEntered(int x, int y, int32_t acrossSum, int32_t downSum);
    // The sums the Cross Sums dialog opens with: those of a clue cell, none for
    // any other cell.
    platform::CrossSums CrossSumsAt(int x, int y) const;
    // The state of a menu item for the view state; nothing for a command the game
    // does not decide or a view state that leaves the items as they are.
    std::optional<CMenuItemState> MenuItemState(int command) const;
    // The status line's text for the time played, empty when it is not shown.
    std::string TimeText() const;

    // Assistant.
    void ShowRandomCell();
    void ShowDesiredCell();
    void RevealCell(int x, int y);
    void ComputeMarks() { m_puzzle.ComputeMarks(); }
    void ToggleSolution();
    void RestartPuzzle();
    void LockNumbers();
    void UnlockNumbers();

    // Undo and Redo of the player's moves: taps that changed the board and
    // cells the assistant revealed. They act only while taps are accepted.
    bool CanUndo() const;
    bool CanRedo() const;
    bool Undo();
    bool Redo();
    void OnUndo();
    void OnRedo();
    CBoardState BoardState() const;
    void RestoreBoardState(const CBoardState& state);
    // Records before as a move when the board is no longer as it was.
    void RecordMove(const CBoardState& before);

    // The game in progress and the statistics, kept in the user's data folder
    // under m_resumePath and m_statisticsPath; an empty path keeps nothing.
    // KeepGame writes the puzzle on the board with its state, after every
    // move, after every command and on exit; ResumeGame brings it back at the
    // next start. A file that cannot be read is set aside with a message.
    void UseDataFolder(const std::string& folder); // an empty folder keeps nothing
    // Another copy of the program keeps its game in the folder: this one keeps
    // nothing, and ResumeGame says so.
    void LeaveDataFolderToAnotherCopy(const std::string& folder);
    void KeepGame();
    // The file ResumeGame reads: that of a puzzle file's board or that of a
    // sheet's, whichever was kept last; empty when nothing is kept.
    std::string KeptGamePath() const;
    void ResumeGame();
    void LoadStatistics();
    bool SaveStatistics();
    void ResetStatistics();
    // Counts the puzzle just completed, when its origin is known.
    void RecordFinishedGame();

    // Puzzle files and settings. A file is replaced only once its new content
    // is complete, so a failed save leaves the previous file as it was.
    bool SavePuzzle();
    bool OpenPuzzle();
    bool LoadSettings();
    bool SaveSettings();
    // Stores the settings a dialog confirmed and saves them; false when
    // config.ini could not be written (the settings stay in effect).
    bool StoreSettings(const CSettings& settings);
    // Sets the board colours from the theme in use; the System theme's from
    // m_desktopPalette, which SetDesktopPalette replaces when the desktop's
    // palette changes.
    void ApplyColorTheme();
    void SetDesktopPalette(const color_themes::TDesktopPalette& palette);
    // The theme config.ini will hold, before the settings are saved.
    void ChooseTheme(int32_t theme);
    // The seed of each generator call from now on.
    void SetSeedSource(std::function<uint32_t()> source);
    // The theme the board is painted in: a list position of the Settings
    // dialog, color_themes::System included.
    int32_t ThemeInUse() const;
    // Keeps the theme chosen in preferences.ini; the caller puts a fixed
    // theme's position into config.ini too. False when the file cannot be written.
    bool StoreTheme(int32_t theme);

    // Levels by technique beside the levels by black cells, kept in
    // preferences.ini as "graded-levels": 0 (or missing) off, 1 on at the
    // difficulty of config.ini, 2 on at Expert, which config.ini cannot hold.
    static constexpr std::string_view GradedLevelsKey = "graded-levels";
    enum class CGradedChoice : int32_t { Off = 0, AtDifficulty = 1, Expert = 2 };
    CGradedChoice GradedChoice() const;
    // Stores the choice and saves preferences.ini; false when it could not be
    // written (the choice stays in effect).
    bool StoreGradedChoice(CGradedChoice choice);
    // The graded level a new game makes; nothing while graded levels are off.
    std::optional<TGradedLevel> GradedLevelChosen() const;
    // The difficulty and the graded levels for this run of the program only:
    // neither config.ini nor preferences.ini is written.
    void UseLevelsForThisRun(int32_t difficulty, CGradedChoice choice);

    // The side of the grid for a size index (6, 7, 9, 12, 14); any other index
    // is replaced by 2 (9 x 9).
    static int SideForSizeIndex(int& sizeIndex);
    // The size index whose fonts fit a grid of this side: the first whose
    // side is at least as large, 4 beyond 12.
    static int SizeIndexForSide(int side);

    // The play field: painting the board and the taps on it. What a tap asks
    // of the play field afterwards:
    enum class TapResult {
        Ignored, // input refused or no cell hit: nothing to redraw
        Changed, // redraw the board
        Flashed, // a refused digit: redraw and end the red flash in a second
        Shown,   // a combination list was shown and closed
    };

    // Paints the board into dc over the rectangle of width x height whose top
    // left corner is (x, y), and keeps the geometry for the hit test of the
    // taps. themeColors is false for newspaper colours.
    void PaintBoard(platform::DrawingContext& dc, int x, int y, int width, int height,
                    bool themeColors) {
        m_painter.Paint(dc, x, y, width, height, themeColors);
    }
    // The layout of the last paint, and the colours the board is painted in.
    const CBoardLayout& Layout() const { return m_painter.Layout(); }
    const CBoardColors& BoardColors() const { return m_painter.Colors(); }
    // A tap, or a tap-and-hold, at a point of the play field; a tap that
    // changed the board is recorded as a move.
    TapResult OnLButtonDown(int px, int py, bool tapAndHold);
    // A tap on a cell of the board, recorded as a move when it changed the
    // board; ApplyTapAt only applies it.
    TapResult TapCell(int x, int y, bool tapAndHold);
    TapResult ApplyTapAt(int x, int y, bool tapAndHold);
    // Taps, Undo and Redo are accepted: a puzzle in play, not solved, its
    // solution hidden and no generation running.
    bool AcceptsTaps() const;
    // The cell whose interior holds the point, in the layout of the last paint.
    bool HitCell(int px, int py, int& x, int& y) const;
    void ToggleMark(int x, int y, int slot, bool always);
    // Shows in red the digit that refuses the pen in the cell's runs.
    void FlashConflict(int x, int y);
    // The text of the combination list of a clue cell: all of its runs' combinations.
    std::string CombinationsText(int x, int y);
    // The combination list in a message box; false when the cell heads no run.
    bool ShowCombinations(int x, int y);
    // Ends the red flash of a refused digit.
    void EndFlash();
    // The short highlight of a puzzle just solved: started with its steps,
    // counted down by the window; StepSolvedHighlight returns the steps left.
    void StartSolvedHighlight(int32_t steps);
    int32_t StepSolvedHighlight();
    // What the play field starts from before its first paint: the reference
    // size, and no cell size, so that no tap hits a cell.
    void ResetBoardLayout() { m_painter.ResetLayout(); }
    // The smallest cell whose pencil marks are MinLegibleInk pixels high;
    // worked out once.
    int LegibleCellSize(platform::DrawingContext& dc) { return m_painter.LegibleCellSize(dc); }
    // The largest mark font whose three lines and columns fit a square of
    // this side; sets the layout's m_markInk.
    int FitMarkFont(platform::DrawingContext& dc, int area) {
        return m_painter.FitMarkFont(dc, area);
    }

    // Keyboard play (game/keyboard_play.cpp): the cursor cell and the keys
    // that act on it as a tap on that cell would.
    void MoveCursor(int dx, int dy);  // stops at the board's edges
    void MoveCursorInRow(bool toEnd); // Home and End
    void PlaceCursor(int x, int y);   // shows the cursor there
    void HideCursor();
    TapResult OnDigitKey(int digit, bool mark); // writes the digit, or toggles its mark
    TapResult OnEraseKey();
    TapResult OnClueKey();  // X while writing in by hand: the cursor's cell becomes a clue cell
    TapResult OnEnterKey(); // combination list, Cross Sums dialog or the cell to reveal
    void ToggleMarkMode();
    // The status line: the time played, the mark mode, and for the cursor's
    // cell each run's remaining sum and how many digit sets can still make it.
    std::string StatusText() const;
    // The same without the time played, which the window shows apart.
    std::string CursorStatusText() const;
    void RefreshStatus();

    // Leaving a game in progress (game/leave_game.cpp). A game has unsaved
    // moves while it is on the board, not finished, holds digits, marks or (written
    // in by hand) clue cells of the player's, and differs from the last save.
    bool HasUnsavedMoves() const;
    // Before a new puzzle, an opened one or one written in by hand replaces a
    // game with unsaved moves: asks whether to save it first, discard it or
    // cancel. True when the game may be replaced.
    bool OfferToSaveGame();
    // Pause: the clock stops and the board is covered until it is resumed.
    void OnPause();
    // The View menu's switches, kept in the preferences: the live marks on
    // the board (repeated digits, runs that cannot be right, runs that are
    // done; "conflict-marks") and the information panel ("info-panel"), both
    // on unless switched off.
    bool ConflictMarks() const;
    bool InfoPanelShown() const;
    void SetConflictMarks(bool shown);
    void SetInfoPanelShown(bool shown);

    // The mistake check (game/mistake_check.cpp): marks the player's digits
    // that differ from the solution and returns how many there are.
    int CheckForMistakes();
    void OnCheckForMistakes();
    // The text of the last mistake check, while the board is as it left it.
    const std::string* MistakeReportInView() const;

    // Hints (game/hint_play.cpp): the first use shows the logical solver's
    // next step on the player's board; the same hint again, on the board it
    // was found on, applies it as a move and counts as an aid.
    void OnHint();
    // The hint the board highlights: the last one shown, while the board is
    // as it was then; nothing otherwise.
    const CHint* HintInView() const;
    // Highlights cells on the board until it changes, as a hint's are.
    void HighlightCells(std::vector<CGridCell> cells);
    // The digit whose cells the board highlights: the cursor cell's digit, or
    // else the pad's; 0 for none.
    int SameDigitInView() const;
    // The grade of the puzzle on the board in the player's words, worked out
    // once per puzzle; empty while no puzzle is played.
    std::string GradeOnBoard();
    // The same without waiting: empty until the grade has been worked out
    // aside. A call that finds it missing starts the grading, which calls
    // ready from its own thread when the grade is there to be asked for again.
    // A new puzzle stops a grading under way.
    std::string GradeOnBoardAside(std::function<void()> ready);
    // Ends a grading under way and waits for it, as the window does before
    // it closes.
    void StopGradeAside() { m_gradeAside.Stop(); }

    // Shared addresses (game/puzzle_address_play.cpp). Opens the puzzle of an
    // address as Open Puzzle opens a file: a bad address, or one of a board
    // the game cannot hold, gets a message and changes nothing; otherwise,
    // once the game in progress may be left, its clues are checked as Check
    // & Play does.
    void OnOpenAddress(const std::string& text);
    // Whether a puzzle is on the board to copy the address of.
    bool CanCopyAddress() const;
    // The address of the puzzle on the board; nothing, after a message that
    // says why, for a puzzle that has none.
    std::optional<std::string> OnCopyAddress();
    // The puzzle on the board with its play state as a sheet (the player's
    // digits also while the solution is shown; no solution during hand
    // entry), and a sheet put on the board as Open Puzzle puts a file, in
    // play, with its time and origin (game/puzzle_sheet_game.cpp). False, with
    // the game untouched, for a sheet the game cannot hold.
    TPuzzleSheet PuzzleSheetOfBoard() const;
    bool InstallPuzzleSheet(const TPuzzleSheet& sheet);
    // The text of the board's sheet; false, with the reader's one-line
    // reason, when it would not read back (clues typed in by hand beyond what
    // a sheet holds).
    bool WriteBoardSheet(std::string& text, std::string& error) const;

    // A solved grid made elsewhere, put in play (game/solved_grid_play.cpp).
    // Installs the grid (row-major, -1 black, 1 to 9 digits) as
    // InstallSolvedGrid does and starts it as New Game starts the puzzle it
    // generated: the fonts of the size class of its longer side, a fresh
    // start, no hand entry, no automatic marks, in play, redrawn. Its origin
    // is not known. False, with the game untouched, for a grid the game
    // cannot hold.
    bool PlaySolvedGrid(int gridWidth, int gridHeight, std::span<const int32_t> values);
    // File > Open (game/puzzle_text_open.cpp): a puzzle file or a sheet as
    // OpenPuzzle opens one, or else typed text, read whole, as OpenPuzzleText
    // reads it. OpenPuzzleFile opens the file at path as OpenPuzzle does once
    // it has asked for one (game/puzzle_file.cpp).
    bool OpenPuzzleOrText();
    bool OpenPuzzleFile(const std::string& path);
    // A puzzle typed as text: grid text in the program's form or in those of
    // published sets, board text, an address or a sheet. A text that cannot be
    // read, or is of a board the game cannot hold, gets a message and changes
    // nothing; otherwise its clues are checked as Check & Play does (a sheet is
    // put on the board as it is). False for a refused text.
    bool OpenPuzzleText(const std::string& text);
    // Writes the clue cells of the grid in by hand, on an empty board of its
    // size, and checks them as Check & Play does; its digits are not taken.
    void CheckAndPlayClues(const TGridText& grid);

private:
    // The game's state, read through the views above and changed only by the
    // game's operations.
    platform::Desktop& desktop;
    // The seed of each generator call; the tick count unless replaced.
    std::function<uint32_t()> m_seedSource;

    std::string m_helpPath;
    std::string m_programDir;
    // config.ini beside the program, or in the user's configuration folder
    // when the program's folder cannot be written (an installed copy).
    std::string m_configPath;
    // Read when m_configPath does not exist yet: the settings file beside the
    // program, when m_configPath is in the user's configuration folder.
    std::string m_configFallbackPath;

    CSettings m_settings;
    // What config.ini's eight numbers do not hold, in preferences.ini beside it.
    CPreferences m_preferences;
    // The board's painter, with the layout of its last paint and the colours
    // of the theme.
    CBoardPainter m_painter{*this};
    // The desktop's colours, which the System theme is made from.
    color_themes::TDesktopPalette m_desktopPalette;

    // The puzzle: its grids, clues, marks and runs (game/puzzle.h).
    CPuzzle m_puzzle;
    // The player's cells, kept aside while the solution is shown.
    std::unique_ptr<CCellGrid> m_savedCells;
    // Known for a puzzle generated in this run; a file or a hand-written
    // puzzle does not tell.
    std::optional<CPuzzleOrigin> m_origin;

    // The pen, the cursor, the view and the cues (game/play_state.h).
    CPlayState m_play;
    // The time played, counted by the one-second tick.
    uint32_t m_seconds = 0;

    // What the board is doing.
    bool m_active = false;
    bool m_handEntry = false;
    bool m_busy = false;
    bool m_marksShown = false;
    bool m_solved = false;
    bool m_solutionShown = false;
    // An aid was used on this puzzle: a revealed cell, the solution shown or
    // the mistake check. Only a new puzzle clears it; a restart keeps it.
    bool m_aidUsed = false;
    CGrid<uint8_t> m_mistakes{}; // the last mistake check's marks
    struct CShownHint;
    std::shared_ptr<const CShownHint> m_shownHint; // until the next puzzle
    std::optional<TGrade> m_grade;                 // of the puzzle on the board, once asked
    uint64_t m_puzzleSerial = 0;                   // counts the puzzles put on the board
    CGradeAside m_gradeAside;
    // Two cells where two solutions differ, when the puzzle Check & Play
    // checked last has more than one solution.
    std::vector<CGridCell> m_differingCells;
    // True when the last Check & Play was stopped (Cancel, the window's close)
    // before it had an answer.
    bool m_checkStopped = false;

    // The board as it was last saved to or opened from a puzzle file.
    std::optional<CBoardState> m_savedBoard;
    // What the last mistake check found, and the board it looked at.
    struct CMistakeReport {
        std::string text;
        CBoardState board;
    };
    std::optional<CMistakeReport> m_mistakeReport;

    // The moves since the board last stopped being their continuation: a new
    // puzzle, a restart, locking or unlocking the numbers.
    CMoveHistory<CBoardState> m_moves;

    // The game in progress and the statistics, in the user's data folder.
    std::string m_resumePath;
    std::string m_statisticsPath;
    CStatistics m_statistics;
    // The folder another copy of the program keeps its game in, when one does.
    std::string m_dataFolderInUse;
    bool m_keepFailing = false; // the last save of the game in progress failed

    // Puts a puzzle file's content on the board as Open Puzzle does: runs
    // rebuilt, the progress reset, in play (game/puzzle_file.cpp).
    void InstallPuzzleFileContent(const CPuzzleFileContent& content);
    // Reads the file KeptGamePath names: a path made by KeptSheetPath is read
    // as the sheet form (game/resume_file.cpp).
    ResumeRead ReadResumeFile(const std::string& path);
    ResumeRead ReadResumeSheet(const std::string& path);
    // The state of the resume file on the puzzle just installed.
    void ApplyResumeState(const CResumeState& state);
};
