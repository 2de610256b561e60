#include "ui/play_field.h"

#include "game/puzzle_game.h"
#include "page/painter_drawing.h"
#include "ui/board_accessible.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

CPlayField::CPlayField(CPuzzleGame& game, QWidget* parent) : QWidget(parent), m_game(game) {
    m_game.ResetBoardLayout();
    // The board covers every pixel it paints; there is no background to clear.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab reaches the board, and a click on it gives it the keys.
    setFocusPolicy(Qt::StrongFocus);
    CBoardAccessible::InstallFactory();
    m_horizontalBar = new QScrollBar(Qt::Horizontal, this);
    m_verticalBar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {m_horizontalBar, m_verticalBar}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            m_offset = QPoint(m_horizontalBar->value(), m_verticalBar->value());
            update();
        });
    }
}

namespace {
// The smallest cell whose marks are legible, in the widget's own pixels.
int LegibleCell(CPuzzleGame& game) {
    // The game works it out once; the probe only stands in for the widget.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    CPainterDrawing dc(painter);
    return game.LegibleCellSize(dc);
}
} // namespace

int CPlayField::LegibleCellSize() const {
    return LegibleCell(m_game);
}

QSize CPlayField::ViewportSize() const {
    return QSize(width() - (m_verticalBar->isVisible() ? m_verticalBar->sizeHint().width() : 0),
                 height() -
                     (m_horizontalBar->isVisible() ? m_horizontalBar->sizeHint().height() : 0));
}

QSize CPlayField::BoardExtent() const {
    return m_view.BoardExtent(ViewportSize(), m_game.Width(), m_game.Height(), LegibleCell(m_game));
}

QImage CPlayField::RenderBoard() const {
    const QSize viewport = ViewportSize();
    if (!m_game.Active() || viewport.width() <= 0 || viewport.height() <= 0) {
        return {};
    }
    // At the screen's own resolution, so that the board stays sharp on a
    // scaled display; the painting itself is in the widget's pixels.
    const qreal ratio = devicePixelRatioF();
    QImage image(viewport * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    CPainterDrawing dc(painter);
    const QSize extent = BoardExtent();
    const QPoint offset = CBoardView::ClampOffset(m_offset, extent, viewport);
    m_game.PaintBoard(dc, -offset.x(), -offset.y(), extent.width(), extent.height(),
                      !m_game.Settings().m_newspaperColors);
    return image;
}

void CPlayField::UpdateView() {
    // A bar takes room from the other direction: settle them in two rounds,
    // starting from none, so that a bar once needed goes again when the
    // board fits once more.
    bool horizontal = false;
    bool vertical = false;
    if (m_game.Active()) {
        for (int round = 0; round < 2; ++round) {
            const QSize viewport(width() - (vertical ? m_verticalBar->sizeHint().width() : 0),
                                 height() -
                                     (horizontal ? m_horizontalBar->sizeHint().height() : 0));
            const QSize extent =
                m_view.BoardExtent(viewport, m_game.Width(), m_game.Height(), LegibleCell(m_game));
            horizontal = horizontal || extent.width() > viewport.width();
            vertical = vertical || extent.height() > viewport.height();
        }
    }
    m_horizontalBar->setVisible(horizontal);
    m_verticalBar->setVisible(vertical);
    const QSize viewport = ViewportSize();
    const QSize extent = BoardExtent();
    m_horizontalBar->setGeometry(0, viewport.height(), viewport.width(),
                                 m_horizontalBar->sizeHint().height());
    m_verticalBar->setGeometry(viewport.width(), 0, m_verticalBar->sizeHint().width(),
                               viewport.height());
    const QSignalBlocker blockHorizontal(m_horizontalBar);
    const QSignalBlocker blockVertical(m_verticalBar);
    m_horizontalBar->setRange(0, std::max(0, extent.width() - viewport.width()));
    m_horizontalBar->setPageStep(viewport.width());
    m_horizontalBar->setSingleStep(std::max(1, viewport.width() / 20));
    m_verticalBar->setRange(0, std::max(0, extent.height() - viewport.height()));
    m_verticalBar->setPageStep(viewport.height());
    m_verticalBar->setSingleStep(std::max(1, viewport.height() / 20));
    m_offset = CBoardView::ClampOffset(m_offset, extent, viewport);
    m_horizontalBar->setValue(m_offset.x());
    m_verticalBar->setValue(m_offset.y());
}

void CPlayField::ScrollTo(QPoint offset) {
    m_offset = CBoardView::ClampOffset(offset, BoardExtent(), ViewportSize());
    const QSignalBlocker blockHorizontal(m_horizontalBar);
    const QSignalBlocker blockVertical(m_verticalBar);
    m_horizontalBar->setValue(m_offset.x());
    m_verticalBar->setValue(m_offset.y());
}

void CPlayField::paintEvent(QPaintEvent*) {
    UpdateView();
    QImage board = RenderBoard();
    // A cursor that moved out of view brings the view with it.
    const QPoint cursor(m_game.Cursor().x, m_game.Cursor().y);
    if (!board.isNull() && m_game.CursorShown() && cursor != m_cursorInView) {
        m_cursorInView = cursor;
        const int size = m_game.Layout().m_cellSize;
        const QRect cell(m_game.Layout().m_originX + cursor.x() * size,
                         m_game.Layout().m_originY + cursor.y() * size, size, size);
        const QRect viewport(QPoint(0, 0), ViewportSize());
        if (!viewport.contains(cell)) {
            QPoint offset = m_offset;
            if (cell.left() < 0 || cell.width() > viewport.width()) {
                offset.rx() += cell.left();
            } else if (cell.right() > viewport.right()) {
                offset.rx() += cell.right() - viewport.right();
            }
            if (cell.top() < 0 || cell.height() > viewport.height()) {
                offset.ry() += cell.top();
            } else if (cell.bottom() > viewport.bottom()) {
                offset.ry() += cell.bottom() - viewport.bottom();
            }
            ScrollTo(offset);
            board = RenderBoard();
        }
    }
    CBoardAccessible::BoardPainted(this);
    if (board.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, board);
    // The corner between two scroll bars.
    if (m_horizontalBar->isVisible() && m_verticalBar->isVisible()) {
        painter.fillRect(QRect(QPoint(m_verticalBar->x(), m_horizontalBar->y()),
                               QSize(m_verticalBar->width(), m_horizontalBar->height())),
                         palette().window());
    }
}

void CPlayField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateView();
}

void CPlayField::SetZoom(int percent) {
    ZoomTo(percent);
}

void CPlayField::ZoomIn() {
    CBoardView next = m_view;
    if (next.ZoomIn()) {
        ZoomTo(next.Zoom());
    }
}

void CPlayField::ZoomOut() {
    CBoardView next = m_view;
    if (next.ZoomOut()) {
        ZoomTo(next.Zoom());
    }
}

void CPlayField::ZoomTo(int percent) {
    // The point in the middle of the view stays there.
    const QSize viewport = ViewportSize();
    const QSize before = BoardExtent();
    const double middleX =
        before.width() > 0 ? (m_offset.x() + viewport.width() / 2.0) / before.width() : 0.5;
    const double middleY =
        before.height() > 0 ? (m_offset.y() + viewport.height() / 2.0) / before.height() : 0.5;
    m_view.SetZoom(percent);
    UpdateView();
    const QSize after = BoardExtent();
    ScrollTo(QPoint(static_cast<int>(middleX * after.width() - ViewportSize().width() / 2.0),
                    static_cast<int>(middleY * after.height() - ViewportSize().height() / 2.0)));
    update();
}

void CPlayField::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // One step per notch of the wheel.
        m_wheelZoom += delta.y();
        while (m_wheelZoom >= 120) {
            m_wheelZoom -= 120;
            ZoomIn();
        }
        while (m_wheelZoom <= -120) {
            m_wheelZoom += 120;
            ZoomOut();
        }
        event->accept();
        return;
    }
    const bool sideways = event->modifiers().testFlag(Qt::ShiftModifier) || delta.x() != 0;
    QScrollBar* bar = sideways ? m_horizontalBar : m_verticalBar;
    if (!bar->isVisible()) {
        event->ignore();
        return;
    }
    const int amount = sideways && delta.x() != 0 ? delta.x() : delta.y();
    bar->setValue(bar->value() - amount * bar->singleStep() * 3 / 120);
    event->accept();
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
    if (m_game.AcceptsTaps() && !m_game.CursorShown()) {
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
