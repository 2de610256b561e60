#include "ui/tessarine_dlg.h"

#include "game/puzzle_game.h"
#include "page/board_font.h"
#include "resources/resource_ids.h"
#include "ui/address_dialog.h"
#include "ui/desktop_links.h"
#include "ui/dialog_units.h"
#include "ui/dialogs.h"
#include "ui/info_panel.h"
#include "ui/language_module.h"
#include "ui/pad_layout.h"
#include "ui/play_field.h"
#include "ui/print_export.h"
#include "ui/start_screen.h"
#include "ui/statistics_dialog.h"
#include "ui/window_accessible.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <cmath>

namespace {

// The handheld's client area, which the pen label's font was made for.
constexpr double HandheldWidth = 240.0;
constexpr double HandheldHeight = 268.0;

QString LoadString(int id) {
    return LanguageModule().LoadString(id);
}

// The keyboard shortcuts of a command of the menu bar; Redo takes both the
// Windows and the Unix habit.
QList<QKeySequence> ShortcutsOf(int command) {
    switch (command) {
    case CommandSavePuzzle:
        return {QKeySequence(Qt::CTRL | Qt::Key_S)};
    case CommandOpenPuzzle:
        return {QKeySequence(Qt::CTRL | Qt::Key_O)};
    case CommandExit:
        return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    case CommandHelpIndex:
        return {QKeySequence(Qt::Key_F1)};
    case CommandPrint:
        return QKeySequence::keyBindings(QKeySequence::Print);
    case CommandUndo:
        return QKeySequence::keyBindings(QKeySequence::Undo);
    case CommandRedo:
        return {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    case CommandHint:
        return {QKeySequence(Qt::Key_H)};
    case CommandPause:
        return {QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)};
    default:
        return {};
    }
}

// The template's rectangle in dialog units, spread over the client area so
// that the template's whole extent covers it; edges are converted one by
// one, so that rectangles that touch in the template touch on screen.
QRect SpreadOver(const QRect& units, const QSize& templateSize, const QRect& client) {
    const auto edge = [](int unit, int templateExtent, int clientExtent) {
        return static_cast<int>(
            std::lround(static_cast<double>(unit) * clientExtent / templateExtent));
    };
    const int left = edge(units.left(), templateSize.width(), client.width());
    const int right = edge(units.left() + units.width(), templateSize.width(), client.width());
    const int top = edge(units.top(), templateSize.height(), client.height());
    const int bottom = edge(units.top() + units.height(), templateSize.height(), client.height());
    return QRect(client.left() + left, client.top() + top, right - left, bottom - top);
}

} // namespace

CTessarineDlg::CTessarineDlg(CPuzzleGame& game, QWidget* parent)
    : QDialog(parent, Qt::Window), m_game(game),
      m_secondTimer(SecondTimerMilliseconds, true, [this] { m_game.OnSecondTick(ClockRuns()); }),
      m_solvedTimer(SolvedHighlightMilliseconds, true, [this] { OnSolvedHighlightStep(); }) {
    InstallWindowAccessibility();
    const CDialogTemplate* layout = ProgramModule().Dialog(MainWindowTemplateId);
    ShowLanguage();
    setSizeGripEnabled(false);
    if (layout != nullptr) {
        setFont(DialogFont(*layout));
    }
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(false);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    // The bar and its popups in the desktop's menu font, not the template's.
    m_menuBar->setFont(QApplication::font("QMenuBar"));
    BuildMenuBar();
    // F10 opens the first menu; the arrow keys then walk the bar.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        if (!m_menuBar->actions().isEmpty()) {
            m_menuBar->setActiveAction(m_menuBar->actions().first());
        }
    });

    m_startScreen = new CStartScreen([this](int command) { RunCommandIfEnabled(command); },
                                     [this] { m_game.ResumeGame(); }, this);
    // An address pasted on the start screen opens its puzzle.
    auto* paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, [this] {
        if (m_startScreen->isVisible()) {
            m_game.OnOpenAddress(QGuiApplication::clipboard()->text().toStdString());
            m_game.KeepGame();
        }
    });
    m_playField = new CPlayField(m_game, this);
    m_penLabel = new QLabel(QStringLiteral("-"), this);
    m_penLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_penLabel->setTextFormat(Qt::PlainText);
    m_statusLine = new QLabel(this);
    m_statusLine->setTextFormat(Qt::PlainText);
    m_statusLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_timeLabel = new CTimeLabel(this);
    m_infoPanel = new CInfoPanel(this);
    m_infoPanel->hide();

    // The pad's buttons stay pressed while they are the pen.
    m_padGroup = new QButtonGroup(this);
    const auto addPadButton = [this](int id, const QString& text, int32_t pen) {
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(false);
        button->setCheckable(true);
        m_padGroup->addButton(button);
        connect(button, &QPushButton::clicked, this, [this, pen] { m_game.SetPen(pen); });
        // The board's keys reach the board while a pad button has the focus.
        button->installEventFilter(this);
        m_padButtons.insert(id, button);
    };
    addPadButton(IdErase, QStringLiteral("-"), PenErase);
    for (int digit = 1; digit <= 9; ++digit) {
        addPadButton(IdDigit1 + digit - 1, QString::number(digit), digit);
    }
    addPadButton(IdBlackCell, QStringLiteral("X"), PenBlack);

    m_game.OnMainWindowOpened();

    m_penLabel->hide();
    for (QPushButton* button : std::as_const(m_padButtons)) {
        button->hide();
    }
    m_secondTimer.Start();
    m_statusLine->setText(QString());
    ShowBoardControls();
    NameControls();

    const int menuHeight = m_menuBar->sizeHint().height();
    setMinimumSize(static_cast<int>(HandheldWidth), static_cast<int>(HandheldHeight) + menuHeight);
    FollowDesktopPalette();
    PlaceWindow();
}

CTessarineDlg::~CTessarineDlg() {
    m_game.StopGradeAside();
}

void CTessarineDlg::RunModal() {
    ShowPlaced();
    // The keys, and with them the focus that assistive technology follows,
    // come to this window also where no window manager hands them out.
    activateWindow();
    m_game.LoadStatistics();
    m_game.ResumeGame();
    exec();
    m_game.KeepGame();
}

QPushButton* CTessarineDlg::PadButton(int id) const {
    return m_padButtons.value(id, nullptr);
}

QRect CTessarineDlg::ClientRect() const {
    return rect().adjusted(0, m_menuBar->height(), 0, 0);
}

void CTessarineDlg::BuildMenuBar() {
    m_menuBar->clear();
    for (const CMenuPopup& popup : LanguageModule().Menu()) {
        QMenu* menu = m_menuBar->addMenu(popup.title);
        for (const CMenuItem& item : popup.items) {
            if (item.separator) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(item.text);
            action->setData(item.id);
            action->setCheckable(item.id == CommandInfoPanel || item.id == CommandConflictMarks ||
                                 item.id == CommandGradedLevels);
            // No Visit or Mail while the maker's addresses are placeholders.
            if ((item.id == CommandVisit && !MakerSiteConfigured()) ||
                (item.id == CommandMail && !MakerMailConfigured())) {
                action->setVisible(false);
            }
            action->setShortcuts(ShortcutsOf(item.id));
            connect(action, &QAction::triggered, this,
                    [this, id = item.id] { RunCommandIfEnabled(id); });
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenuItems(menu); });
        // Complete from the start: assistive technology reads the items before
        // the menu is ever opened.
        UpdateMenuItems(menu);
    }
}

void CTessarineDlg::RunCommandIfEnabled(int id) {
    // An item's enabled state dates from its menu's last opening; a shortcut
    // asks the game afresh.
    if (const std::optional<CMenuItemState> state = m_game.MenuItemState(id);
        state && !state->enabled) {
        return;
    }
    RunCommand(id);
}

void CTessarineDlg::ShowTitle() {
    const CDialogTemplate* own = LanguageModule().Dialog(MainWindowTemplateId);
    const QString caption = own != nullptr ? own->caption : LoadString(StringAppName);
    // The grade is worked out aside; the title is shown again once it is there.
    const std::string grade = m_game.GradeOnBoardAside([this] {
        QMetaObject::invokeMethod(
            this, [this] { ShowTitle(); }, Qt::QueuedConnection);
    });
    setWindowTitle(grade.empty()
                       ? caption
                       : caption + QStringLiteral(" \u2013 ") + QString::fromStdString(grade));
}

void CTessarineDlg::ShowLanguage() {
    ShowTitle();
    setWindowIcon(LanguageModule().Icon());
    if (m_startScreen != nullptr) {
        m_startScreen->ShowLanguage();
    }
}

void CTessarineDlg::UpdateMenuItems(QMenu* popup) {
    for (QAction* action : popup->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        const int command = action->data().toInt();
        if (command == CommandInfoPanel) {
            action->setChecked(m_game.InfoPanelShown());
        } else if (command == CommandConflictMarks) {
            action->setChecked(m_game.ConflictMarks());
        }
        if (command == CommandVisit) {
            action->setText(
                LoadString(StringVisit).replace(QStringLiteral("%s"), MakerSiteLabel()));
        } else if (command == CommandCopyAddress) {
            action->setEnabled(m_game.CanCopyAddress());
        } else if (command == CommandGradedLevels) {
            action->setChecked(m_game.GradedChoice() != CPuzzleGame::CGradedChoice::Off);
        } else if (const std::optional<CMenuItemState> state = m_game.MenuItemState(command)) {
            action->setEnabled(state->enabled);
            if (state->textId != 0) {
                action->setText(LoadString(state->textId));
            }
        }
    }
}

void CTessarineDlg::RunCommand(int id) {
    switch (id) {
    case CommandSmall:
        m_game.OnNewGame(0);
        break;
    case CommandMedium:
        m_game.OnNewGame(1);
        break;
    case CommandLarge:
        m_game.OnNewGame(2);
        break;
    case CommandExtraLarge:
        m_game.OnNewGame(3);
        break;
    case CommandHuge:
        m_game.OnNewGame(4);
        break;
    case CommandEnterByHand: {
        if (m_game.Busy() || !m_game.OfferToSaveGame()) {
            break;
        }
        CEnterByHandDlg dialog(this);
        if (dialog.DoModal() == IdOk) {
            m_game.OnEnterByHand(dialog.m_width, dialog.m_height);
        }
        break;
    }
    case CommandSetDifficulty: {
        CSetDifficultyDlg dialog(m_game, this);
        dialog.DoModal();
        break;
    }
    case CommandGradedLevels:
        m_game.OnGradedLevels();
        break;
    case CommandStatistics: {
        CStatisticsDlg dialog(m_game, this);
        dialog.exec();
        break;
    }
    case CommandSavePuzzle:
        m_game.OnSavePuzzle();
        break;
    case CommandOpenPuzzle:
        m_game.OnOpenPuzzle();
        break;
    case CommandOpenAddress:
        if (const std::optional<QString> address = AskAddress(this)) {
            m_game.OnOpenAddress(address->toStdString());
        }
        break;
    case CommandCopyAddress:
        if (const std::optional<std::string> address = m_game.OnCopyAddress()) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(*address));
        }
        break;
    case CommandPrint:
        PrintPuzzle(m_game, this);
        break;
    case CommandExport:
        ExportPuzzle(m_game);
        break;
    case CommandSettings: {
        CSettingsDlg dialog(m_game, this);
        dialog.DoModal();
        m_game.ApplyColorTheme();
        FollowDesktopPalette();
        RedrawMainWindow();
        break;
    }
    case CommandLanguage:
        OnLanguage();
        break;
    case CommandExit:
        OnExit();
        break;
    case CommandUndo:
        m_game.OnUndo();
        break;
    case CommandRedo:
        m_game.OnRedo();
        break;
    case CommandShowRandomCell:
        m_game.OnShowRandomCell();
        break;
    case CommandShowDesiredCell:
        m_game.OnShowDesiredCell();
        break;
    case CommandShowHideMarkup:
        m_game.OnShowHideMarkup();
        break;
    case CommandCheckForMistakes:
        m_game.OnCheckForMistakes();
        break;
    case CommandHint:
        m_game.OnHint();
        break;
    case CommandShowHideSolution:
        m_game.OnShowHideSolution();
        break;
    case CommandRestartPuzzle:
        m_game.OnRestartPuzzle();
        break;
    case CommandLockNumbers:
        m_game.OnLockNumbers();
        break;
    case CommandUnlockNumbers:
        m_game.OnUnlockNumbers();
        break;
    case CommandHelpIndex:
        OpenHelpIndex(this, QString::fromStdString(m_game.HelpPath()));
        break;
    case CommandVisit:
        VisitMakerSite(this);
        break;
    case CommandMail:
        MailMaker(this);
        break;
    case CommandPause:
        m_game.OnPause();
        break;
    case CommandInfoPanel: {
        const bool shown = !m_game.InfoPanelShown();
        m_game.SetInfoPanelShown(shown);
        // The window grows or shrinks by the panel, so that the board keeps
        // its size; a maximised or full-screen window shares its room instead.
        if ((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
            resize(width() + (shown ? InfoPanelWidth : -InfoPanelWidth), height());
        }
        ShowBoardControls();
        RedrawMainWindow();
        break;
    }
    case CommandConflictMarks:
        m_game.SetConflictMarks(!m_game.ConflictMarks());
        RedrawMainWindow();
        break;
    case CommandAbout: {
        CAboutBox dialog(this);
        dialog.DoModal();
        break;
    }
    default:
        break;
    }
    // Every command may have changed the game in progress.
    m_game.KeepGame();
}

void CTessarineDlg::OnLanguage() {
    CLanguageDlg dialog(m_game, this);
    if (dialog.DoModal() == IdOk) {
        BuildMenuBar();
        ShowLanguage();
        NameControls();
        m_infoPanel->NameParts();
    }
    RedrawMainWindow();
}

void CTessarineDlg::OnExit() {
    QMessageBox box(QMessageBox::Question, LoadString(StringAppName),
                    LoadString(StringExitQuestion), QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    if (box.exec() == QMessageBox::Yes) {
        done(0);
    }
}

void CTessarineDlg::ShowPad(platform::PadLayout layout) {
    const bool digits = layout == platform::PadLayout::Digits;
    const bool handEntry = layout == platform::PadLayout::HandEntry;
    for (int id = IdDigit1; id < IdDigit1 + 9; ++id) {
        m_padButtons[id]->setVisible(digits);
    }
    m_padButtons[IdErase]->setVisible(digits || handEntry);
    m_padButtons[IdBlackCell]->setVisible(handEntry);
    if (handEntry) {
        ShowStatusLine(false);
        m_padButtons[IdBlackCell]->setFocus();
    } else if (digits) {
        ShowStatusLine(true);
        m_padButtons[IdDigit1]->setFocus();
    }
}

void CTessarineDlg::SetPenLabel(std::string_view text) {
    m_penLabel->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    NameControls();
    ShowPenOnPad(text);
}

void CTessarineDlg::ShowPenOnPad(std::string_view pen) {
    // The game names the pen it is choosing as the label shows it.
    int id = 0;
    if (pen == "-") {
        id = IdErase;
    } else if (pen.size() == 1 && pen[0] >= '1' && pen[0] <= '9') {
        id = IdDigit1 + (pen[0] - '1');
    } else if (pen == "X") {
        id = IdBlackCell;
    }
    // No pen chosen: no button pressed, which an exclusive group refuses.
    m_padGroup->setExclusive(false);
    for (auto button = m_padButtons.cbegin(); button != m_padButtons.cend(); ++button) {
        button.value()->setChecked(button.key() == id);
    }
    m_padGroup->setExclusive(true);
}

void CTessarineDlg::NameControls() {
    SetAccessibleNameIfChanged(m_padButtons[IdErase], LoadString(StringEraseButton));
    SetAccessibleNameIfChanged(m_padButtons[IdBlackCell], LoadString(StringClueCellButton));
    SetAccessibleNameIfChanged(m_timeLabel, LoadString(StringTime));
    // The label's name carries its value, which a reader would not say otherwise.
    SetAccessibleNameIfChanged(
        m_penLabel,
        LoadString(StringPenLabelName).replace(QStringLiteral("%s"), m_penLabel->text()));
}

void CTessarineDlg::SetStatusText(std::string_view) {
    // The line the game writes is split: the time goes into a label of its
    // own, so that the status line changes only when what it says does.
    m_timeLabel->setText(QString::fromStdString(m_game.TimeText()));
    m_statusText = QString::fromStdString(m_game.CursorStatusText());
    FitStatusLine();
    // The status line changes with the time and the cursor; so does the panel.
    RefreshInfoPanel();
}

void CTessarineDlg::ShowStatusLine(bool shown) {
    m_statusLine->setVisible(shown);
    m_timeLabel->setVisible(shown);
}

void CTessarineDlg::FitStatusLine() {
    // One font size whatever the text; a line too long for the window ends
    // in "…", and the whole line is its tooltip and the name read out.
    m_statusLine->setFont(m_statusFont);
    const QString shown =
        QFontMetrics(m_statusFont).elidedText(m_statusText, Qt::ElideRight, m_statusLine->width());
    m_statusLine->setText(shown);
    m_statusLine->setToolTip(shown != m_statusText ? m_statusText : QString());
    // A name set again is announced again, even when it did not change.
    if (m_statusLine->accessibleName() != m_statusText) {
        m_statusLine->setAccessibleName(m_statusText);
    }
}

void CTessarineDlg::ShowBoardControls() {
    const bool active = m_game.Active();
    m_startScreen->setVisible(!active);
    m_startScreen->SetBusy(m_game.Busy());
    m_startScreen->SetResumable(!m_game.KeptGamePath().empty() &&
                                QFileInfo::exists(QString::fromStdString(m_game.KeptGamePath())));
    if (m_game.InfoPanelShown() == m_infoPanel->isHidden()) {
        m_infoPanel->setVisible(m_game.InfoPanelShown());
        RelayoutControls();
    }
    m_playField->setVisible(active);
    m_penLabel->setVisible(active);
    m_padButtons[IdErase]->setVisible(active);
    if (!active) {
        ShowStatusLine(false);
        for (int id = IdDigit1; id < IdDigit1 + 9; ++id) {
            m_padButtons[id]->hide();
        }
    } else if (!m_game.HandEntry()) {
        ShowStatusLine(true);
    }
    SuitBoardSize();
    const int32_t pen = m_game.Pen();
    ShowPenOnPad(pen == PenErase        ? std::string("-")
                 : pen >= 1 && pen <= 9 ? std::string(1, static_cast<char>('0' + pen))
                 : pen == PenBlack      ? std::string("X")
                                        : std::string());
}

// The board is repainted by name: a repaint of the window alone leaves an
// opaque child as it was.
void CTessarineDlg::InvalidateMainWindow() {
    ShowBoardControls();
    update();
    m_playField->update();
}

void CTessarineDlg::RedrawMainWindow() {
    ShowBoardControls();
    m_game.RefreshStatus();
    ShowTitle();
    repaint();
    if (m_playField->isVisible()) {
        m_playField->repaint();
    }
}

void CTessarineDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect client = ClientRect();
    // Without a puzzle the start screen covers the client area.
    painter.fillRect(client, palette().window());
}

void CTessarineDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    NotePlayerResize(*event);
    m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());
    m_startScreen->setGeometry(ClientRect());
    RelayoutControls();
}

void CTessarineDlg::RelayoutControls() {
    const CDialogTemplate* layout = ProgramModule().Dialog(MainWindowTemplateId);
    if (layout == nullptr || layout->size.isEmpty()) {
        return;
    }
    const QRect client = TemplateArea();
    if (!m_infoPanel->isHidden()) {
        const QRect whole = ClientRect();
        m_infoPanel->setGeometry(client.right() + 1, whole.top(), whole.width() - client.width(),
                                 whole.height());
    }
    const double scale = std::min(client.width() / HandheldWidth, client.height() / HandheldHeight);

    // Texts of the pad and the status line grow with the window, from the
    // template's font at the handheld's size.
    QFont controlFont = DialogFont(*layout);
    controlFont.setPixelSize(std::max(1, static_cast<int>(controlFont.pixelSize() * scale)));

    for (const CControlTemplate& control : layout->controls) {
        QWidget* widget = nullptr;
        if (control.id == IdBoard) {
            widget = m_playField;
        } else if (control.id == IdPenLabel) {
            widget = m_penLabel;
        } else if (control.id == IdStatusLine) {
            widget = m_statusLine;
        } else {
            widget = PadButton(control.id);
        }
        if (widget == nullptr) {
            continue; // a control this window does not have
        }
        widget->setGeometry(SpreadOver(control.rect, layout->size, client));
        if (widget == m_playField) {
            continue;
        }
        // A resize puts the template's texts back, the pen label's "-" too.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(StaticDisplayText(control.text));
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setText(control.text);
        }
        if (widget != m_penLabel) {
            widget->setFont(controlFont);
        }
    }
    LayOutPadEvenly();
    m_statusFont = controlFont;
    PlaceTimeLabel();
    FitStatusLine();
    QFont panelFont = controlFont;
    panelFont.setPixelSize(std::max(12, controlFont.pixelSize() * 2 / 3));
    m_infoPanel->setFont(panelFont);

    // The pen label's font: 15 pixels at the handheld's client size.
    const int penFont = static_cast<int>(
        15 * std::min(client.height() / HandheldHeight, client.width() / HandheldWidth));
    m_penLabel->setFont(MakeFont(penFont));
    NameControls();
}

void CTessarineDlg::PlaceTimeLabel() {
    // At the right end of the status line, as wide as the longest time it
    // shows in the language in force; the status line keeps the rest.
    const QRect line = m_statusLine->geometry();
    const int width = std::min(
        line.width(), QFontMetrics(m_statusFont)
                          .horizontalAdvance(LoadString(StringTime) + QStringLiteral(": 000:00")));
    m_timeLabel->setFont(m_statusFont);
    m_timeLabel->setGeometry(line.right() - width + 1, line.top(), width, line.height());
    m_statusLine->setGeometry(line.adjusted(0, 0, -width, 0));
}

void CTessarineDlg::LayOutPadEvenly() {
    // From the left of "-" to the right of "9", ten buttons of one width with
    // even gaps; "X" in the place of "1".
    QPushButton* erase = m_padButtons[IdErase];
    const QRect span(
        QPoint(erase->geometry().left(), erase->geometry().top()),
        QPoint(m_padButtons[IdDigit1 + 8]->geometry().right(), erase->geometry().bottom()));
    const std::vector<QRect> row = EvenRow(span, 10, std::max(2, span.width() / 80));
    erase->setGeometry(row[0]);
    for (int digit = 1; digit <= 9; ++digit) {
        m_padButtons[IdDigit1 + digit - 1]->setGeometry(row[static_cast<size_t>(digit)]);
    }
    m_padButtons[IdBlackCell]->setGeometry(row[1]);
}

void CTessarineDlg::keyPressEvent(QKeyEvent* event) {
    // Escape would end the window; only the close button and Exit do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    if (PlayKey(*event)) {
        event->accept();
        return;
    }
    // The shortcut of an item disabled when its menu last opened arrives as
    // a key; the game decides whether the command can act now.
    const QKeySequence pressed(event->keyCombination());
    for (const QAction* popup : m_menuBar->actions()) {
        for (const QAction* item : popup->menu()->actions()) {
            if (item->shortcuts().contains(pressed)) {
                RunCommandIfEnabled(item->data().toInt());
                event->accept();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

bool CTessarineDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && PlayKey(static_cast<const QKeyEvent&>(*event))) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int CTessarineDlg::DigitOfKey(const QKeyEvent& event) {
    // Where the platform gives the key's place (X11 and Wayland key codes), a
    // key of the top row stands for its digit whatever the layout prints on
    // it, so that Shift with a digit means the same on every layout.
    static const bool placesKnown = QGuiApplication::platformName() == QLatin1String("xcb") ||
                                    QGuiApplication::platformName().startsWith(u"wayland");
    const quint32 place = event.nativeScanCode();
    if (placesKnown && !event.modifiers().testFlag(Qt::KeypadModifier) && place >= 10 &&
        place <= 19) {
        return place == 19 ? 0 : static_cast<int>(place) - 9;
    }
    const int key = event.key();
    return key >= Qt::Key_0 && key <= Qt::Key_9 ? key - Qt::Key_0 : -1;
}

bool CTessarineDlg::PlayKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) {
        return false;
    }
    const bool shift = modifiers == Qt::ShiftModifier;
    const int digit = DigitOfKey(event);
    using TapResult = CPuzzleGame::TapResult;
    const auto moved = [this](auto move) {
        move();
        // The cursor keys work on the board: it takes the focus, so that
        // assistive technology follows the cursor.
        if (m_game.AcceptsTaps() && !m_playField->hasFocus()) {
            m_playField->setFocus(Qt::OtherFocusReason);
        }
        return TapResult::Changed;
    };
    TapResult result = TapResult::Ignored;
    if (digit >= 1) {
        result = m_game.OnDigitKey(digit, shift);
    } else if (shift) {
        return false;
    } else if (digit == 0) {
        result = m_game.OnEraseKey();
    } else {
        switch (event.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Minus:
            result = m_game.OnEraseKey();
            break;
        case Qt::Key_Left:
            result = moved([this] { m_game.MoveCursor(-1, 0); });
            break;
        case Qt::Key_Right:
            result = moved([this] { m_game.MoveCursor(1, 0); });
            break;
        case Qt::Key_Up:
            result = moved([this] { m_game.MoveCursor(0, -1); });
            break;
        case Qt::Key_Down:
            result = moved([this] { m_game.MoveCursor(0, 1); });
            break;
        case Qt::Key_Home:
            result = moved([this] { m_game.MoveCursorInRow(false); });
            break;
        case Qt::Key_End:
            result = moved([this] { m_game.MoveCursorInRow(true); });
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            result = m_game.OnEnterKey();
            break;
        case Qt::Key_X:
            result = m_game.OnClueKey();
            break;
        case Qt::Key_M:
            result = moved([this] { m_game.ToggleMarkMode(); });
            break;
        default:
            return false;
        }
    }
    m_playField->ShowTapResult(result);
    return true;
}

QRect CTessarineDlg::TemplateArea() const {
    const QRect client = ClientRect();
    if (m_infoPanel->isHidden()) {
        return client;
    }
    return client.adjusted(0, 0, -std::min(InfoPanelWidth, client.width() / 2), 0);
}

void CTessarineDlg::RefreshInfoPanel() {
    if (!m_infoPanel->isHidden()) {
        m_infoPanel->Show(InfoPanelContent(m_game));
    }
}

bool CTessarineDlg::ClockRuns() const {
    return !isMinimized() && QApplication::activeModalWidget() == nullptr;
}

void CTessarineDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The clock stops while minimised; the time kept is the time played.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        m_game.KeepGame();
    }
}

void CTessarineDlg::ShowPuzzleSolved() {
    m_game.StartSolvedHighlight(SolvedHighlightSteps);
    RedrawMainWindow();
    m_solvedTimer.Start();
}

void CTessarineDlg::OnSolvedHighlightStep() {
    if (m_game.StepSolvedHighlight() == 0) {
        m_solvedTimer.Stop();
    }
    m_playField->update();
}
