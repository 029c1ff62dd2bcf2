/*
 * Shows one list of the template as table cells and writes typed text back to it. The rows are not
 * stored here: each read finds the row in the document's JSON again, and the column's own
 * functions turn it into text, a warning or a changed row. Typed text goes from setData through
 * change_row to document.edit. The spelling list runs parallel to the columns, so both are indexed
 * by the same column number.
 */
#include "app/tables/pool_model.hpp"

#include <QBrush>
#include <QColor>
#include <utility>

#include "app/tables/template_document.hpp"

namespace kvilo {

namespace {

// Only a column's own warning brings these colours; an unknown word adds to the tooltip and leaves
// the cell's colours alone.
const QColor WARNING_BACKGROUND("#FEE2E2");
const QColor WARNING_TEXT("#B91C1C");

}  // namespace

PoolModel::PoolModel(TemplateDocument& document, PoolShape shape, QObject* parent)
    : DocumentTable(document, parent), shape_(std::move(shape)) {
    // `shape` has been moved from by now, so the loop reads shape_. An entry is pushed for each
    // column, spelled or not, to keep the indexes level.
    for (const PoolColumn& column : shape_.columns) {
        spelling.push_back(spelled_kind(shape_.place, column.value));
    }
    follow_rows();
}

const Json* PoolModel::row(int row) const {
    return row < 0 ? nullptr : row_value(document.json(), shape_.place, row);
}

std::vector<WordPlace> PoolModel::unknown_words(const QModelIndex& index) const {
    const Json* value = row(index.row());
    const auto& kind = spelling[index.column()];
    if (value == nullptr || !kind) {
        return {};
    }
    return unknown_word_places(document, shape_.columns[index.column()].show(*value), *kind);
}

void PoolModel::change_row(int row, const QString& what, const std::function<void(Json&)>& change) {
    document.edit(what, row_part(shape_.place, row), [&](Json& tpl) {
        // The row is looked up again in the JSON being edited, since row() gives only a const
        // view; where the row is gone, `change` is not called.
        if (Json* value = row_value(tpl, shape_.place, row)) {
            change(*value);
        }
    });
}

int PoolModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(row_count(document.json(), shape_.place));
}

int PoolModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shape_.columns.size());
}

QVariant PoolModel::data(const QModelIndex& index, int role) const {
    const Json* value = row(index.row());
    if (value == nullptr) {
        return {};
    }
    const PoolColumn& column = shape_.columns[index.column()];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromStdString(column.show(*value));
        // A row tagged "adj_f" gives "прилагателно, ж. р." for display and editing, but "adj_f"
        // here.
        case VALUE_ROLE:
            return QString::fromStdString(element_text(*value, column.value));
        case Qt::ToolTipRole: {
            QStringList tips;
            // An empty std::function throws when called, so the test for a warning comes before
            // the call.
            if (column.warning && !column.warning(*value).isEmpty()) {
                tips << column.warning(*value);
            }
            if (const auto unknown = unknown_words(index); !unknown.empty()) {
                tips << unknown_words_tip(unknown);
            }
            return tips.isEmpty() ? QVariant() : tips.join('\n');
        }
        case Qt::BackgroundRole:
            if (column.warning && !column.warning(*value).isEmpty()) {
                return QBrush(WARNING_BACKGROUND);
            }
            return {};
        case Qt::ForegroundRole:
            if (column.warning && !column.warning(*value).isEmpty()) {
                return QBrush(WARNING_TEXT);
            }
            return {};
        default:
            return {};
    }
}

QString PoolModel::column_title(int column) const {
    return shape_.columns[column].title;
}

Qt::ItemFlags PoolModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (shape_.columns[index.column()].write) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool PoolModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const PoolColumn& column = shape_.columns[index.column()];
    if (role != Qt::EditRole || !column.write || row(index.row()) == nullptr) {
        return false;
    }
    const std::string text = value.toString().toStdString();
    change_row(index.row(), "Промяна на „" + column.title + "“",
               [&](Json& row) { column.write(row, text); });
    return true;
}

}  // namespace kvilo
