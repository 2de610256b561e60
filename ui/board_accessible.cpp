/*
 * Presents the play field to assistive technology as a table and reports what changes in it. Qt
 * gets the board's interface from the factory, and the board makes an interface for a cell when
 * one is first asked for. After a paint, the texts of the cells are compared with the snapshot
 * kept from the last time, and the differences go out as events, followed by the cursor's
 * selection and focus. The snapshot and the two remembered child numbers stand for what was last
 * told, so they must change together with the events sent.
 */
#include "ui/board_accessible.h"

#include "game/cell_description.h"
#include "game/puzzle_game.h"
#include "resources/resource_ids.h"
#include "ui/language_module.h"
#include "ui/play_field.h"

namespace {

// One cell of the board; it reads the game afresh each time it is asked.
class CCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CCellAccessible(CPlayField* field, int x, int y) : m_field(field), m_x(x), m_y(y) {}

    // A cell's interface can outlast the puzzle it was made for: on a smaller board it stays
    // registered but is no longer valid. The null test comes first because Game() goes through the
    // field.
    bool isValid() const override {
        return m_field != nullptr && m_x < Game().Width() && m_y < Game().Height();
    }
    QObject* object() const override { return nullptr; }
    // A top-level widget has no window handle until its native window is made; the answer is null
    // until then.
    QWindow* window() const override {
        return m_field != nullptr && m_field->window()->windowHandle() != nullptr
                   ? m_field->window()->windowHandle()
                   : nullptr;
    }
    // The class has two unrelated bases, so the pointer must be cast to the one asked for before
    // it becomes a void pointer.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_field.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        if (t == QAccessible::Name) {
            return QString::fromStdString(CellDescription(Game(), m_x, m_y));
        }
        if (t == QAccessible::Description) {
            return QString::fromStdString(CellRemarks(Game(), m_x, m_y));
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // Qt expects screen coordinates. With an origin of 1 and cells of 30 pixels, column 2
        // starts at 1 + 2 * 30 = 61 within the field, which is then mapped to the screen.
        const int size = Game().Layout().m_cellSize;
        const QPoint corner(Game().Layout().m_originX + m_x * size,
                            Game().Layout().m_originY + m_y * size);
        return QRect(m_field->mapToGlobal(corner), QSize(size, size));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !isValid() || !m_field->isVisible();
        state.focusable = true;
        state.selectable = true;
        state.selected = isSelected();
        // Keyboard focus belongs to the whole board, so a cell counts as focused when it is under
        // the cursor of a focused board. isSelected is false once the field is gone, which keeps
        // hasFocus from being called on null.
        state.focused = state.selected && m_field->hasFocus();
        return state;
    }

    // The table cell.
    int columnIndex() const override { return m_x; }
    int rowIndex() const override { return m_y; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    bool isSelected() const override {
        return isValid() && Game().CursorShown() && Game().Cursor().x == m_x &&
               Game().Cursor().y == m_y;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Goes through the field, so m_field has to be known to be alive before this is called.
    const CPuzzleGame& Game() const { return m_field->Game(); }

    // Turns null by itself when the field is destroyed; isValid depends on that.
    QPointer<CPlayField> m_field;
    int m_x;
    int m_y;
};

// Answers for the play field's class name alone; null leaves other objects to the remaining
// factories.
QAccessibleInterface* BoardFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(CPlayField::staticMetaObject.className())) {
        if (auto* field = qobject_cast<CPlayField*>(object)) {
            return new CBoardAccessible(field);
        }
    }
    return nullptr;
}

} // namespace

CBoardAccessible::CBoardAccessible(CPlayField* field)
    : QAccessibleWidget(field, QAccessible::Table) {}

CBoardAccessible::~CBoardAccessible() {
    // Deleting through the ids also clears the entries in Qt's cache; deleting the cells directly
    // would leave dangling pointers there.
    for (const QAccessible::Id id : std::as_const(m_cells)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

void CBoardAccessible::InstallFactory() {
    // The initializer of a local static runs once, so repeated calls do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

CPlayField* CBoardAccessible::Field() const {
    return static_cast<CPlayField*>(widget());
}

void* CBoardAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString CBoardAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        return LanguageModule().LoadString(StringBoardName);
    }
    return QAccessibleWidget::text(t);
}

// Without an active puzzle both counts are 0, so the table has no children and cellAt and child
// refuse any index.
int CBoardAccessible::columnCount() const {
    return Field()->Game().Active() ? Field()->Game().Width() : 0;
}

int CBoardAccessible::rowCount() const {
    return Field()->Game().Active() ? Field()->Game().Height() : 0;
}

int CBoardAccessible::childCount() const {
    return rowCount() * columnCount();
}

QAccessibleInterface* CBoardAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    // While rows stay at or below MaxGameSide, no two cells share a key. The width of the current
    // board plays no part in it, so a stored interface keeps its position when a board of another
    // size is put on.
    const int key = column * (MaxGameSide + 1) + row;
    auto found = m_cells.constFind(key);
    if (found == m_cells.constEnd()) {
        // Qt owns the registered interface and deletes it with the board.
        auto* cell = new CCellAccessible(Field(), column, row);
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(cell);
        found = m_cells.insert(key, id);
    }
    return QAccessible::accessibleInterface(*found);
}

// Children are numbered row by row, the reverse of indexOfChild: with 5 columns, child 13 is row
// 2, column 3.
QAccessibleInterface* CBoardAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || columns == 0 || index >= rowCount() * columns) {
        return nullptr;
    }
    return cellAt(index / columns, index % columns);
}

int CBoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr || child->role() != QAccessible::Cell) {
        return -1;
    }
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    // table() asks Qt for the field's interface, and Qt keeps one per object, so a cell of another
    // board is told apart by the pointer.
    if (cell == nullptr || cell->table() != this) {
        return -1;
    }
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

// The point comes in screen coordinates, while HitCell works in those of the field and fills in
// the column and row.
QAccessibleInterface* CBoardAccessible::childAt(int x, int y) const {
    const QPoint local = Field()->mapFromGlobal(QPoint(x, y));
    int column = -1;
    int row = -1;
    if (!Field()->Game().HitCell(local.x(), local.y(), column, row)) {
        return nullptr;
    }
    return cellAt(row, column);
}

// With 10 columns, a cursor at column 4 of row 2 gives 24. The -1 can be handed straight to child,
// which turns it into null; focusChild and selectedCells depend on this.
int CBoardAccessible::CursorIndex() const {
    const CPuzzleGame& game = Field()->Game();
    if (!game.Active() || !game.CursorShown() || game.Cursor().x < 0 ||
        game.Cursor().x >= columnCount() || game.Cursor().y < 0 || game.Cursor().y >= rowCount()) {
        return -1;
    }
    return game.Cursor().y * columnCount() + game.Cursor().x;
}

QAccessibleInterface* CBoardAccessible::focusChild() const {
    return Field()->hasFocus() ? child(CursorIndex()) : nullptr;
}

QList<QAccessibleInterface*> CBoardAccessible::selectedCells() const {
    if (QAccessibleInterface* cell = child(CursorIndex())) {
        return {cell};
    }
    return {};
}

// The event names the field and a child number, from which Qt finds the cell through child, so the
// number must fit the current board.
void CBoardAccessible::Send(QAccessible::Event type, int child) const {
    QAccessibleEvent event(Field(), type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void CBoardAccessible::BoardPainted(CPlayField* field) {
    // A comparison of a few short texts per cell and paint, made only while
    // assistive technology listens.
    if (!QAccessible::isActive()) {
        return;
    }
    CBoardAccessible* board = Of(field);
    if (board == nullptr) {
        return;
    }
    // TakeChanges also replaces the snapshot, so call it once per paint: a second call would find
    // nothing left to report.
    if (const std::optional<TChanges> changes = board->TakeChanges()) {
        for (const int child : changes->names) {
            board->Send(QAccessible::NameChanged, child);
        }
        for (const int child : changes->descriptions) {
            board->Send(QAccessible::DescriptionChanged, child);
        }
    } else {
        QAccessibleTableModelChangeEvent reset(field, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
        // After a reset the old child numbers mean nothing. Forgetting them makes FollowCursor
        // tell of the cursor's cell again, without a removal for a cell of the former board.
        board->m_selectedChild = -1;
        board->m_focusedChild = -1;
    }
    board->FollowCursor();
}

// Makes the interface if the field has none yet, and gives null when Qt returns none or one of
// another class.
CBoardAccessible* CBoardAccessible::Of(CPlayField* field) {
    return dynamic_cast<CBoardAccessible*>(QAccessible::queryAccessibleInterface(field));
}

void CBoardAccessible::FocusEntering(CPlayField* field) {
    if (CBoardAccessible* board = Of(field)) {
        // With no cell remembered, the next FollowCursor reports the focus even if the cursor has
        // not moved.
        board->m_focusedChild = -1;
    }
}

void CBoardAccessible::FocusChanged(CPlayField* field) {
    if (CBoardAccessible* board = Of(field)) {
        // FollowCursor asks the field whether it has the focus, so this must run once Qt has
        // updated it.
        board->FollowCursor();
    }
}

void CBoardAccessible::FollowCursor() {
    const int cursor = CursorIndex();
    if (cursor != m_selectedChild) {
        // The board may have shrunk since the last report, so the old number is checked before it
        // is sent.
        if (m_selectedChild >= 0 && m_selectedChild < childCount()) {
            Send(QAccessible::SelectionRemove, m_selectedChild);
        }
        if (cursor >= 0) {
            Send(QAccessible::Selection, cursor);
        }
        m_selectedChild = cursor;
    }
    const int focused = Field()->hasFocus() ? cursor : -1;
    if (focused != m_focusedChild) {
        // A screen reader follows the focus; the active descendant says the
        // same to those that watch the table.
        if (focused >= 0) {
            Send(QAccessible::ActiveDescendantChanged, focused);
            Send(QAccessible::Focus, focused);
        }
        // Losing the focus sends nothing here, but the -1 makes its return count as a change.
        m_focusedChild = focused;
    }
}

std::optional<CBoardAccessible::TChanges> CBoardAccessible::TakeChanges() {
    const CPuzzleGame& game = Field()->Game();
    TShown now{game.Active(), game.Width(), game.Height(), {}, {}};
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* cell = child(i);
        now.names.push_back(cell->text(QAccessible::Name));
        now.descriptions.push_back(cell->text(QAccessible::Description));
    }
    // The first call has no snapshot and so counts as a new board. Equal state and size also mean
    // that both snapshots hold the same number of texts, which keeps the indexing below in range.
    const bool sameBoard = m_shown && m_shown->active == now.active &&
                           m_shown->width == now.width && m_shown->height == now.height;
    std::optional<TChanges> changes;
    if (sameBoard) {
        changes.emplace();
        for (int i = 0; i < count; ++i) {
            if (m_shown->names[static_cast<size_t>(i)] != now.names[static_cast<size_t>(i)]) {
                changes->names.push_back(i);
            }
            if (m_shown->descriptions[static_cast<size_t>(i)] !=
                now.descriptions[static_cast<size_t>(i)]) {
                changes->descriptions.push_back(i);
            }
        }
    }
    // Replaced only after the comparison, and also when the whole board changed, so that the next
    // call starts from what is shown now.
    m_shown = std::move(now);
    return changes;
}
