/*
 * Builds the widget that edits the task headings: a table over HeadingsModel with a count above it
 * and two buttons below. The buttons and the table's own insert and delete requests end in the
 * same two slots, which go through the model, and the model edits the document. The document's
 * changed signal then brings the count and the add button up to date, so no copy of the headings
 * is kept here.
 */
#include "app/tables/headings_editor.hpp"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <set>

#include "app/tables/choice_delegate.hpp"
#include "app/tables/headings_model.hpp"
#include "app/tables/pool_editor.hpp"
#include "app/tables/sheet_table.hpp"
#include "app/tables/template_document.hpp"

namespace kvilo {

namespace {

// The task column is as wide as the longest name of a task.
constexpr int TASK_WIDTH = 260;

}  // namespace

HeadingsEditor::HeadingsEditor(TemplateDocument& document, QWidget* parent)
    : QWidget(parent),
      model(new HeadingsModel(document, this)),
      table_(new SheetTable(this)),
      count_label(new QLabel(this)) {
    setObjectName("pool_headings");
    table_->setObjectName("table_headings");
    table_->setModel(model);
    table_->horizontalHeader()->resizeSection(HeadingsModel::TASK, TASK_WIDTH);
    // The choices depend on the row: each row is offered its own task besides the free ones.
    table_->setItemDelegateForColumn(
        HeadingsModel::TASK,
        new ChoiceDelegate(
            "task_choice",
            [this](const QModelIndex& index) { return model->task_choices(index.row()); }, this));
    count_label->setObjectName("count_headings");
    setFocusProxy(table_);

    add_button = row_button("+ Ред", "Добави заглавие (Insert)", "add_headings", this);
    auto* delete_button =
        row_button("− Ред", "Изтрий заглавието (Delete)", "delete_headings", this);
    head_over_body(*this, "Свои заглавия на задачите", count_label, *table_);
    auto* foot = new QHBoxLayout;
    foot->addWidget(add_button);
    foot->addWidget(delete_button);
    foot->addStretch();
    // The cast needs the box layout that head_over_body sets on this widget, so the foot can only
    // be added after that call.
    static_cast<QBoxLayout*>(layout())->addLayout(foot);

    connect(add_button, &QPushButton::clicked, this, &HeadingsEditor::add_row);
    connect(delete_button, &QPushButton::clicked, this, &HeadingsEditor::delete_rows);
    connect(table_, &SheetTable::insert_requested, this, &HeadingsEditor::add_row);
    connect(table_, &SheetTable::delete_requested, this, &HeadingsEditor::delete_rows);
    connect(&document, &TemplateDocument::changed, this, &HeadingsEditor::follow_document);
    // Fills in the count and the button's state before the first change of the document.
    follow_document();
}

std::size_t HeadingsEditor::count() const {
    return static_cast<std::size_t>(model->rowCount());
}

void HeadingsEditor::add_row() {
    // Read before the insert: the model puts the new row before the one at this number, so the
    // same number then finds the new row.
    const int row = table_->row_to_add();
    model->insert_row(row);
    table_->go_to(row, HeadingsModel::TASK);
    table_->setFocus();
}

void HeadingsEditor::delete_rows() {
    table_->delete_chosen_rows([this](const std::set<int>& rows) { model->remove_rows(rows); });
}

void HeadingsEditor::follow_document() {
    show_count(*count_label, *this);
    // Off when each task has a heading or the template has no headings object; insert_row checks
    // the same for the Insert key.
    add_button->setEnabled(model->takes_rows());
}

}  // namespace kvilo
