#pragma once

#include <QWidget>

#include "app/tables/counted_part.hpp"

class QLabel;
class QPushButton;

namespace kvilo {

class HeadingsModel;
class SheetTable;
class TemplateDocument;

// The template's own task headings as a table under its heading and count, with buttons to add
// and delete rows; the task of a row is chosen from a list of the tasks.
class HeadingsEditor : public QWidget, public CountedPart {
    Q_OBJECT

  public:
    HeadingsEditor(TemplateDocument& document, QWidget* parent = nullptr);

    SheetTable& table() { return *table_; }

    std::size_t count() const override;
    std::size_t least() const override { return 0; }

  public slots:
    void add_row();
    void delete_rows();

  private:
    void follow_document();

    HeadingsModel* model;
    SheetTable* table_;
    QLabel* count_label;
    QPushButton* add_button;
};

}  // namespace kvilo
