#pragma once

#include "game/puzzle_game.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <optional>
#include <vector>

class CPlayField;

// The board as assistive technology sees it: a table with one cell per cell of
// the grid, row by row, each named by its row and column and what it holds
// ("Row 3, column 4, 7"), in the language in force.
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

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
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
    // show something else since the last paint, or that the whole board did.
    static void BoardPainted(CPlayField* field);
    // The children whose names changed since the last call, or nothing when
    // the board as a whole did (another size, a puzzle put on or taken off).
    std::optional<std::vector<int>> TakeChanges();

private:
    // What the board showed when assistive technology was last told.
    struct TShown {
        bool active = false;
        int width = 0;
        int height = 0;
        CBoardState board;
    };

    CPlayField* Field() const;

    std::optional<TShown> m_shown;

    // The cells' interfaces, made when first asked for and kept, by column
    // and row, while the board lives; the accessibility cache owns them.
    mutable QHash<int, QAccessible::Id> m_cells;
};
