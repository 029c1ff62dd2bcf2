#pragma once

#include <QWidget>

#include "app/tables/counted_part.hpp"
#include "app/tables/pool_model.hpp"

class QLabel;
class QPushButton;

namespace kvilo {

class SheetTable;
class SpellingDelegate;

// One pool of the template as a table under its heading and row count, with buttons to add,
// delete and move rows.
class PoolEditor : public QWidget, public CountedPart {
    Q_OBJECT

  public:
    PoolEditor(TemplateDocument& document, PoolShape shape, const QString& heading,
               std::size_t least, QWidget* parent = nullptr);

    SheetTable& table() { return *table_; }
    PoolModel& model() { return *model_; }

    std::size_t count() const override;
    std::size_t least() const override { return least_; }

  public slots:
    void add_row();
    void delete_rows();
    void move_row(int step);

  private:
    void follow_document();
    // The dictionary's suggestions for the unknown word at `point` of the table, and the choice
    // to add it to the template's own words; nothing where there is none.
    void offer_spelling(const SpellingDelegate& spelling, QPoint point);

    TemplateDocument& document;
    std::size_t least_;
    PoolModel* model_;
    SheetTable* table_;
    QLabel* count_label;
    QPushButton* add_button;
};

// The name that a pool's widgets carry after their kind: "level1_match_pool".
QString place_name(const Place& place);

// A button under a table that works on its rows, named `name`; it leaves the keyboard's focus in
// the table.
QPushButton* row_button(const QString& text, const QString& tip, const QString& name,
                        QWidget* parent);

}  // namespace kvilo
