// The main window's place on the screen, its zoom and the desktop's palette:
// where it opens, how it grows for a larger puzzle, and what it keeps.

#include "game/puzzle_game.h"
#include "ui/play_field.h"
#include "ui/tessarine_dlg.h"
#include "ui/window_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

using namespace window_geometry;

namespace {

QRect AvailableArea(const QScreen* screen) {
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}

// What the desktop adds around a window, or room for it while it is unknown.
QMargins FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    if (margins.isNull()) {
        return {BorderAllowance, TitleAllowance, BorderAllowance, BorderAllowance};
    }
    return margins;
}

uint32_t ToBoardColor(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
           static_cast<uint32_t>(color.blue()) << 16;
}

} // namespace

QSize CTessarineDlg::WithInfoPanel(QSize client, const QRect& available) const {
    // The panel's strip comes beside the board's room, as far as the screen allows.
    if (m_game.InfoPanelShown()) {
        client.setWidth(
            std::min(client.width() + InfoPanelWidth,
                     std::max(client.width(), available.width() - 2 * BorderAllowance)));
    }
    return client;
}

void CTessarineDlg::PlaceWindow() {
    const int menuHeight = m_menuBar->sizeHint().height();
    const std::optional<QRect> saved = ParseGeometry(m_game.Preferences().Text(GeometryKey));
    QRect place;
    if (saved) {
        // The place it was left at, on the screen it was on, moved onto it
        // where that screen has gone or shrunk.
        place = KeptOnScreen(*saved, FrameOf(*this),
                             AvailableArea(QGuiApplication::screenAt(saved->center())));
        m_placeChosen = true;
    } else {
        const QRect available = AvailableArea(nullptr);
        place = Centred(WithInfoPanel(OpeningClientSize(0, 0, available, menuHeight), available),
                        menuHeight, available);
    }
    m_requestedSize = place.size();
    setGeometry(place);
    m_playField->SetZoom(m_game.Preferences().Number(ZoomKey, CBoardView::FitZoom,
                                                     CBoardView::MinZoom, CBoardView::MaxZoom));

    const auto addKeys = [this](std::initializer_list<QKeySequence> keys, auto action) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, this);
            connect(shortcut, &QShortcut::activated, this, action);
        }
    };
    addKeys({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal),
             QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)},
            [this] { m_playField->ZoomIn(); });
    addKeys({QKeySequence(QKeySequence::ZoomOut),
             QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)},
            [this] { m_playField->ZoomOut(); });
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_0),
             QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0)},
            [this] { m_playField->SetZoom(CBoardView::FitZoom); });
}

void CTessarineDlg::ShowPlaced() {
    if (m_game.Preferences().Flag(MaximizedKey, false)) {
        showMaximized();
    } else {
        show();
    }
    // Once the desktop has framed the window, the frame goes on screen too.
    QTimer::singleShot(0, this, [this] {
        if (isMaximized() || isFullScreen()) {
            return;
        }
        const QRect kept = KeptOnScreen(geometry(), FrameOf(*this), AvailableArea(screen()));
        if (kept != geometry()) {
            m_requestedSize = kept.size();
            setGeometry(kept);
        }
    });
}

void CTessarineDlg::SuitBoardSize() {
    if (!m_game.Active() || isMaximized() || isFullScreen()) {
        return;
    }
    const QSize board(m_game.Width(), m_game.Height());
    if (board == m_suitedBoard) {
        return;
    }
    m_suitedBoard = board;
    // A window the player has sized grows only as far as legible cells need;
    // one the program sized takes the size that suits the puzzle.
    const int menuHeight = m_menuBar->sizeHint().height();
    const QRect available = AvailableArea(screen());
    const QSize current = ClientRect().size();
    const QSize wanted =
        m_placeChosen
            ? current.expandedTo(WithInfoPanel(
                  ClientSizeForCells(board.width(), board.height(),
                                     m_playField->LegibleCellSize() + 1, available, menuHeight),
                  available))
            : WithInfoPanel(OpeningClientSize(board.width(), board.height(), available, menuHeight),
                            available);
    if (wanted == current) {
        return;
    }
    const QRect place = KeptOnScreen(
        QRect(geometry().topLeft(), QSize(wanted.width(), wanted.height() + menuHeight)),
        FrameOf(*this), available);
    m_requestedSize = place.size();
    setGeometry(place);
}

void CTessarineDlg::NotePlayerResize(const QResizeEvent& event) {
    if (isVisible() && !isMaximized() && event.spontaneous() && event.size() != m_requestedSize) {
        m_placeChosen = true;
    }
}

void CTessarineDlg::KeepWindowPlace() {
    const bool maximized = isMaximized() || isFullScreen();
    const QRect normal = maximized && normalGeometry().isValid() ? normalGeometry() : geometry();
    CPreferences& preferences = m_game.WindowPreferences();
    preferences.SetText(GeometryKey, GeometryText(normal).toStdString());
    preferences.SetFlag(MaximizedKey, maximized);
    preferences.SetNumber(ZoomKey, m_playField->Zoom());
    preferences.Save();
}

void CTessarineDlg::FollowDesktopPalette() {
    const QPalette desktop = QGuiApplication::palette();
    const color_themes::TDesktopPalette colors{ToBoardColor(desktop.color(QPalette::Base)),
                                               ToBoardColor(desktop.color(QPalette::Text)),
                                               ToBoardColor(desktop.color(QPalette::Highlight))};
    m_game.SetDesktopPalette(colors);
    // The System theme takes the desktop's colours for the whole window; the
    // others keep it white.
    QPalette look = desktop;
    if (m_game.ThemeInUse() != color_themes::System) {
        look.setColor(QPalette::Window, Qt::white);
        look.setColor(QPalette::WindowText, Qt::black);
    }
    setPalette(look);
    update();
    m_playField->update();
}

void CTessarineDlg::done(int result) {
    KeepWindowPlace();
    QDialog::done(result);
}

bool CTessarineDlg::event(QEvent* event) {
    // The desktop's palette changed: light to dark, say.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        FollowDesktopPalette();
    }
    return QDialog::event(event);
}
