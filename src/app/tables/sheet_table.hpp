#pragma once

#include <QTableView>
#include <functional>
#include <set>

namespace kvilo {

// A table that takes the keys of a spreadsheet: typing or F2 edits the current cell, Tab and
// Enter commit and move on (Enter down a row), Insert adds a row, Delete removes the selected
// rows and Alt+Up / Alt+Down move the current row.
class SheetTable : public QTableView {
    Q_OBJECT

  public:
    explicit SheetTable(QWidget* parent = nullptr);

    // Makes (row, column) the current cell, within the table's bounds.
    void go_to(int row, int column);

    // Where a row added now goes: after the current row, or at the end.
    int row_to_add() const;
    // Removes the rows of the selected cells, or the current row where none is selected, through
    // `remove`; the current cell stays in its column, on the row after them.
    void delete_chosen_rows(const std::function<void(const std::set<int>& rows)>& remove);

  signals:
    void insert_requested();
    void delete_requested();
    void move_requested(int step);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

}  // namespace kvilo
