#pragma once

#include "ui/qt_desktop.h"
#include "ui/window_timer.h"

#include <QDialog>
#include <QFont>
#include <QMap>

class CInfoPanel;
class CPlayField;
class CStartScreen;
class CPuzzleGame;
class QButtonGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

// The program's only window: the menu bar of menu 28, the board, the digit
// pad, the pen label and the status line, laid out from template 29 over the
// whole client area, which grows and shrinks with the window. It routes every
// command and pad button to the game, ticks the game's second timer and shows
// the start and wait pictures while no puzzle is on the board.
class CTessarineDlg : public QDialog, public CMainWindowControls {
    Q_OBJECT

public:
    // Control ids of template 29.
    static constexpr int IdBoard = 243;
    static constexpr int IdErase = 233;
    static constexpr int IdDigit1 = 234; // to 242 for "9"
    static constexpr int IdBlackCell = 257;
    static constexpr int IdPenLabel = 256;
    static constexpr int IdStatusLine = 231;
    // The handheld's timer 123, which counts the time played.
    static constexpr int SecondTimerMilliseconds = 1000;

    explicit CTessarineDlg(CPuzzleGame& game, QWidget* parent = nullptr);
    // Waits for a grading under way, which would otherwise call back a window
    // that is gone.
    ~CTessarineDlg() override;

    // What the game asks of the main window, through the desktop.
    void ShowPad(platform::PadLayout layout) override;
    void SetPenLabel(std::string_view text) override;
    void SetStatusText(std::string_view text) override;
    void InvalidateMainWindow() override;
    void RedrawMainWindow() override;
    void ShowPuzzleSolved() override;

    // Runs the window until it ends: the statistics and the game left at the
    // last exit are loaded once it shows (a file that cannot be read is
    // reported over it), and the game in progress is kept when it ends.
    void RunModal();
    // Shows the window where it was left, maximised if it was; see
    // ui/window_place.cpp.
    void ShowPlaced();

    // Carries out a command of the menu bar or the pad by its id.
    void RunCommand(int id);
    // The same for a menu item or its shortcut: nothing when the game's
    // update handler says the item is disabled now.
    void RunCommandIfEnabled(int id);
    // Decides the enabled state and text of each item of a popup, as its
    // update handlers say.
    void UpdateMenuItems(QMenu* popup);

    // The area below the menu bar, which the controls and pictures fill.
    QRect ClientRect() const;
    CPlayField* PlayField() const { return m_playField; }
    QMenuBar* MenuBar() const { return m_menuBar; }
    QPushButton* PadButton(int id) const;
    QLabel* PenLabel() const { return m_penLabel; }
    QLabel* StatusLine() const { return m_statusLine; }
    QLabel* TimeLabel() const { return m_timeLabel; }
    CStartScreen* StartScreen() const { return m_startScreen; }
    CInfoPanel* InfoPanel() const { return m_infoPanel; }
    // The part of the client area that the template's controls fill: all of
    // it, less the information panel's strip on the right while it shows.
    QRect TemplateArea() const;
    static constexpr int InfoPanelWidth = 220;
    // Steps of the highlight of a puzzle just solved, and their length.
    static constexpr int SolvedHighlightSteps = 4;
    static constexpr int SolvedHighlightMilliseconds = 300;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The end of the window keeps its place and zoom in the preferences.
    void done(int result) override;
    bool event(QEvent* event) override;

private:
    // The window's place (ui/window_place.cpp): the size and position it
    // opens at, its zoom keys, the size that suits a new puzzle's side, and
    // what it keeps at the end.
    void PlaceWindow();
    // A client size for the board, widened by the information panel's strip.
    QSize WithInfoPanel(QSize client, const QRect& available) const;
    void SuitBoardSize();
    void NotePlayerResize(const QResizeEvent& event);
    void KeepWindowPlace();
    // The System theme follows the desktop's palette.
    void FollowDesktopPalette();
    void BuildMenuBar();
    // The caption, icon and pictures of the language module in force.
    void ShowTitle(); // the caption, and the grade of the puzzle played
    void ShowLanguage();
    // The names assistive technology reads out for the pad and the pen label.
    void NameControls();
    void RelayoutControls();
    // Shows the board, the status line, the pen label and the erase button
    // while a puzzle is on the board, and hides them otherwise.
    void ShowBoardControls();
    // The status line in the pad's font, its text cut short with "…" where
    // the line is too narrow for it.
    void FitStatusLine();
    // The status line with the time label at its end.
    void ShowStatusLine(bool shown);
    void PlaceTimeLabel();
    // The pad's buttons: evenly spaced in their row, the pen's one pressed.
    void LayOutPadEvenly();
    void ShowPenOnPad(std::string_view pen);
    void OnLanguage();
    void OnExit();
    // The clock runs while the window is not minimised and no modal dialog
    // or message box is open over it.
    bool ClockRuns() const;
    // The panel follows the game; it shows unless the player has hidden it.
    void RefreshInfoPanel();
    void OnSolvedHighlightStep();
    // Keyboard play on the cursor cell: digits write them (with Shift, or in
    // mark mode, toggle their pencil marks), 0, Backspace, Delete and "-"
    // erase, the arrows, Home and End move the cursor, Enter acts on the
    // cell, X makes a clue cell while writing in by hand and M switches the
    // mark mode. False for a key that is not one of these.
    bool PlayKey(const QKeyEvent& event);
    // The digit a key stands for, or -1.
    static int DigitOfKey(const QKeyEvent& event);

    CPuzzleGame& m_game;
    QMenuBar* m_menuBar = nullptr;
    CPlayField* m_playField = nullptr;
    QLabel* m_penLabel = nullptr;
    QLabel* m_statusLine = nullptr;
    QLabel* m_timeLabel = nullptr;         // the time played, apart from the status line
    QMap<int, QPushButton*> m_padButtons;  // by control id
    CStartScreen* m_startScreen = nullptr; // while no puzzle is on the board
    CWindowTimer m_secondTimer;            // the handheld's timer 123
    CInfoPanel* m_infoPanel = nullptr;
    CWindowTimer m_solvedTimer;
    QFont m_statusFont;
    QString m_statusText; // the status line's whole text
    QButtonGroup* m_padGroup = nullptr;
    bool m_placeChosen = false; // restored, or sized by the player
    QSize m_suitedBoard;        // the board the window was last sized for
    QSize m_requestedSize;      // the size the program last gave the window
};
