#pragma once

#include "game/puzzle_game.h"
#include "ui/window_timer.h"

#include <QPoint>
#include <QWidget>

// The board: paints the game's board off screen and copies it in one step,
// and turns clicks into taps. A left click is a tap; a right click, or a left
// press held half a second without leaving its cell, is a tap-and-hold.
class CPlayField : public QWidget {
    Q_OBJECT

public:
    static constexpr int HoldMilliseconds = 500;
    static constexpr int FlashMilliseconds = 1000; // the handheld's timer 100

    CPlayField(CPuzzleGame& game, QWidget* parent);

    // The board as the next paint shows it; empty when no puzzle is on it.
    QImage RenderBoard() const;
    CPuzzleGame& Game() const { return m_game; }
    // Redraws the board after a tap or a key, and ends a conflict flash a
    // second after it began.
    void ShowTapResult(CPuzzleGame::TapResult result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // With the focus the cursor shows, and assistive technology is told
    // which cell has it.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Tap(QPoint point, bool tapAndHold);
    void OnHoldElapsed();
    void OnFlashElapsed();
    // The cell under a point in the layout of the last paint, or (-1, -1).
    QPoint CellAt(QPoint point) const;

    CPuzzleGame& m_game;
    CWindowTimer m_holdTimer{HoldMilliseconds, false, [this] { OnHoldElapsed(); }};
    CWindowTimer m_flashTimer{FlashMilliseconds, false, [this] { OnFlashElapsed(); }};
    bool m_pressPending = false; // a left press waits to become a tap or a tap-and-hold
    QPoint m_pressPoint;
    QPoint m_pressCell;
};
