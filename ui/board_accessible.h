#pragma once

#include "game/puzzle_game.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <optional>
#include <vector>

class CPlayField;

// The board as assistive technology sees it: a table with one cell per cell of
// the grid, row by row, each named by its row and column, what it holds and
// the runs through it ("Row 3, column 4, 7, across 21 in 4, down 12 in 3"),
// in the language in force. The cursor's cell is the table's selected cell,
// and while the board has the focus its focused child.
class CBoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CBoardAccessible(CPlayField* field);
    ~CBoardAccessible() override;

    // Installs the factory that gives every play field this interface.
    static void InstallFactory();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override { return CursorIndex() >= 0 ? 1 : 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // After a paint of the board: tells assistive technology which cells
    // are named or described otherwise since the last paint, or that the
    // whole board changed, and where the cursor went.
    static void BoardPainted(CPlayField* field);
    // When the board takes the focus, before Qt tells of the board itself:
    // the cursor's cell is to be told of again after that.
    static void FocusEntering(CPlayField* field);
    // After the board took or lost the focus: the cursor's cell takes it.
    static void FocusChanged(CPlayField* field);

    // The children whose names or descriptions changed since the last call.
    struct TChanges {
        std::vector<int> names;
        std::vector<int> descriptions;
    };
    // The changes, or nothing when the board as a whole changed (another
    // size, a puzzle put on or taken off).
    std::optional<TChanges> TakeChanges();

private:
    // What the board showed when assistive technology was last told.
    struct TShown {
        bool active = false;
        int width = 0;
        int height = 0;
        std::vector<QString> names; // row by row
        std::vector<QString> descriptions;
    };

    CPlayField* Field() const;
    // The child the cursor is on, or -1 when no cursor shows.
    int CursorIndex() const;
    // Tells of a cursor that moved, or of the board's focus: the cursor's
    // cell is selected and, while the board has the focus, focused.
    void FollowCursor();
    static CBoardAccessible* Of(CPlayField* field);
    void Send(QAccessible::Event type, int child) const;

    std::optional<TShown> m_shown;
    int m_selectedChild = -1; // as assistive technology was last told
    int m_focusedChild = -1;

    // The cells' interfaces, made when first asked for and kept, by column
    // and row, while the board lives; the accessibility cache owns them.
    mutable QHash<int, QAccessible::Id> m_cells;
};
