#include "ui/play_field.h"

#include "game/puzzle_game.h"
#include "page/painter_drawing.h"
#include "ui/board_accessible.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

CPlayField::CPlayField(CPuzzleGame& game, QWidget* parent) : QWidget(parent), m_game(game) {
    m_game.ResetBoardLayout();
    // The board covers every pixel it paints; there is no background to clear.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab reaches the board, and a click on it gives it the keys.
    setFocusPolicy(Qt::StrongFocus);
    CBoardAccessible::InstallFactory();
}

QImage CPlayField::RenderBoard() const {
    if (!m_game.m_active || width() <= 0 || height() <= 0) {
        return {};
    }
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    CPainterDrawing dc(painter);
    m_game.PaintBoard(dc, 0, 0, width(), height(), !m_game.m_settings.m_newspaperColors);
    return image;
}

void CPlayField::paintEvent(QPaintEvent*) {
    const QImage board = RenderBoard();
    CBoardAccessible::BoardPainted(this);
    if (board.isNull()) {
        return;
    }
    QPainter(this).drawImage(0, 0, board);
}

QPoint CPlayField::CellAt(QPoint point) const {
    int x = -1;
    int y = -1;
    m_game.HitCell(point.x(), point.y(), x, y);
    return {x, y};
}

void CPlayField::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        Tap(point, true);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressPoint = point;
    m_pressCell = CellAt(point);
    if (m_pressCell.x() < 0) {
        Tap(point, false); // nothing to hold on: a grid line or the margin
        return;
    }
    m_pressPending = true;
    m_holdTimer.Start();
}

void CPlayField::mouseMoveEvent(QMouseEvent* event) {
    // Leaving the cell ends the hold: the press is a plain tap.
    if (m_pressPending && CellAt(event->position().toPoint()) != m_pressCell) {
        m_pressPending = false;
        m_holdTimer.Stop();
        Tap(m_pressPoint, false);
    }
}

void CPlayField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressPending) {
        m_pressPending = false;
        m_holdTimer.Stop();
        Tap(m_pressPoint, false);
    }
}

void CPlayField::OnHoldElapsed() {
    if (m_pressPending) {
        m_pressPending = false;
        Tap(m_pressPoint, true);
    }
}

void CPlayField::Tap(QPoint point, bool tapAndHold) {
    ShowTapResult(m_game.OnLButtonDown(point.x(), point.y(), tapAndHold));
}

void CPlayField::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (m_game.AcceptsTaps() && !m_game.m_cursorShown) {
        m_game.MoveCursor(0, 0); // shows it where it is
        repaint();
    }
    // Qt tells of the board itself once this returns; the cursor's cell
    // comes after it, with the next paint or a moment later, so that it is
    // what assistive technology ends on.
    CBoardAccessible::FocusEntering(this);
    QTimer::singleShot(0, this, [this] { CBoardAccessible::FocusChanged(this); });
}

void CPlayField::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    CBoardAccessible::FocusChanged(this);
}

void CPlayField::ShowTapResult(CPuzzleGame::TapResult result) {
    switch (result) {
    case CPuzzleGame::TapResult::Ignored:
        break;
    case CPuzzleGame::TapResult::Flashed:
        m_flashTimer.Start(); // every refused digit restarts the second
        repaint();
        break;
    case CPuzzleGame::TapResult::Shown: // the cursor went to the clue cell
    case CPuzzleGame::TapResult::Changed:
        repaint();
        break;
    }
}

void CPlayField::OnFlashElapsed() {
    m_game.EndFlash();
    repaint();
}
