/*
 * Turns keys into the moves and requests of a spreadsheet. Insert, Delete and Alt with an arrow
 * only emit signals, so the change to the rows is made by whoever listens, while Enter moves the
 * current cell directly through go_to. Deleting rows and committing an editor with Enter also end
 * in go_to, which keeps the cell within the model's bounds as they are at that moment.
 */
#include "app/tables/sheet_table.hpp"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace kvilo {

SheetTable::SheetTable(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
}

void SheetTable::go_to(int row, int column) {
    if (model() == nullptr || model()->rowCount() == 0) {
        return;
    }
    // Clamping lets callers pass a row past the end, or the -1 of an invalid index: Enter on the
    // last of 5 rows asks for row 5 and stays on row 4.
    row = std::clamp(row, 0, model()->rowCount() - 1);
    column = std::clamp(column, 0, model()->columnCount() - 1);
    setCurrentIndex(model()->index(row, column));
    // A row just added is laid out only once the loop turns, and until then the scroll bar does
    // not reach it: it learns its room first, so that the row comes into view whole.
    updateGeometries();
    scrollTo(currentIndex());
}

int SheetTable::row_to_add() const {
    return currentIndex().isValid() ? currentIndex().row() + 1 : model()->rowCount();
}

void SheetTable::delete_chosen_rows(const std::function<void(const std::set<int>& rows)>& remove) {
    // Several selected cells of one row count once, and the set's order makes its first element
    // the topmost row.
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        rows.insert(index.row());
    }
    if (rows.empty() && currentIndex().isValid()) {
        rows.insert(currentIndex().row());
    }
    if (rows.empty()) {
        return;
    }
    // Read before `remove`, which may change the current cell; the -1 of an invalid index becomes
    // 0.
    const int column = std::max(currentIndex().column(), 0);
    remove(rows);
    // With rows 2 and 4 removed this goes to row 2, where the old row 3 now stands.
    go_to(*rows.begin(), column);
}

void SheetTable::keyPressEvent(QKeyEvent* event) {
    // During editing the keys pass straight to QTableView, so Delete cannot ask for rows to be
    // removed under an open editor.
    if (state() != QAbstractItemView::EditingState) {
        const bool alt = event->modifiers() == Qt::AltModifier;
        const bool plain = event->modifiers() == Qt::NoModifier;
        if (plain && event->key() == Qt::Key_Insert) {
            emit insert_requested();
            return;
        }
        if (plain && event->key() == Qt::Key_Delete) {
            emit delete_requested();
            return;
        }
        if (alt && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
            emit move_requested(event->key() == Qt::Key_Up ? -1 : 1);
            return;
        }
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            go_to(currentIndex().row() + 1, currentIndex().column());
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void SheetTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Enter in a cell's editor commits it and moves down, as in a spreadsheet.
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        go_to(currentIndex().row() + 1, currentIndex().column());
    }
}

}  // namespace kvilo
