#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/document_table.hpp"
#include "app/tables/spelling_marks.hpp"
#include "template/pool_rows.hpp"
#include "template/spelling_words.hpp"

namespace kvilo {

class TemplateDocument;

// What a cell stands for where it shows by a name: the tag "noun" of "съществително".
inline constexpr int VALUE_ROLE = Qt::UserRole;

// One column of a pool's table: how a row shows in it and, unless it only shows, how a text typed
// into it changes the row.
struct PoolColumn {
    QString title;
    std::function<std::string(const Json& row)> show;
    std::function<void(Json& row, const std::string& text)> write;  // empty: shown only
    // Why the cell needs the teacher's attention, or nothing; such cells are marked.
    std::function<QString(const Json& row)> warning = {};
    // The value of the row it shows: an index into an [a, b] row, or WHOLE_ROW.
    int value = WHOLE_ROW;
};

// What one pool's table edits: where its list stands, its columns and what a new row holds.
struct PoolShape {
    Place place;
    std::vector<PoolColumn> columns;
    Json blank;
};

// A pool of the template as a table model: one list row a table row. Every change goes through
// the document, so it is undoable and the JSON text follows it.
class PoolModel : public DocumentTable {
    Q_OBJECT

  public:
    PoolModel(TemplateDocument& document, PoolShape shape, QObject* parent = nullptr);

    const PoolShape& shape() const { return shape_; }
    const Json* row(int row) const;

    // The words of the cell's text that neither the dictionary nor the template knows, as places
    // in its text; none in a column whose words are not spelled.
    std::vector<WordPlace> unknown_words(const QModelIndex& index) const;

    // Changes one row with `change`, as one undoable edit.
    void change_row(int row, const QString& what, const std::function<void(Json&)>& change);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  protected:
    QString column_title(int column) const override;

  private:
    PoolShape shape_;
    // How each column's words are read for spelling, where they are.
    std::vector<std::optional<TextKind>> spelling;
};

}  // namespace kvilo
