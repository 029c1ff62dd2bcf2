/*
 * Keeps views of a table in step with the document behind it, by comparing the row count with the
 * one last announced.
 */
#include "app/tables/document_table.hpp"

#include "app/tables/template_document.hpp"

namespace kvilo {

DocumentTable::DocumentTable(TemplateDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document(document) {}

QVariant DocumentTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    return column_title(section);
}

// Call once rowCount() can answer for the concrete table, as the first count is taken here.
void DocumentTable::follow_rows() {
    shown_rows = rowCount();
    connect(&document, &TemplateDocument::changed, this, &DocumentTable::follow_document);
}

void DocumentTable::follow_document() {
    const int rows = rowCount();
    if (rows != shown_rows) {
        // A reset makes views drop their selection and open editor, so it is kept for a changed
        // row count.
        beginResetModel();
        shown_rows = rows;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    }
}

}  // namespace kvilo
