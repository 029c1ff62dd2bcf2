#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/tables/choice_delegate.hpp"
#include "app/tables/document_table.hpp"
#include "template/template.hpp"

namespace kvilo {

class TemplateDocument;

// The template's own task headings as a table: a row for each member of its "headings", the task
// (a pool's name, shown as the tables name the pool) and the text that heads it. Every change is an
// edit of the document.
class HeadingsModel : public DocumentTable {
    Q_OBJECT

  public:
    static constexpr int TASK = 0;
    static constexpr int TEXT = 1;

    explicit HeadingsModel(TemplateDocument& document, QObject* parent = nullptr);

    // What the task of `row` may become: its own task and those no other row names.
    std::vector<Choice> task_choices(int row) const;
    // Whether a task is left to give a heading to.
    bool takes_rows() const;
    // A row for the first task without a heading, before `row`, with no text yet.
    void insert_row(int row);
    void remove_rows(const std::set<int>& rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  protected:
    QString column_title(int column) const override;

  private:
    // The headings object, or nothing where the template has none.
    const Json* headings() const;
    std::vector<std::string> free_tasks() const;
    // Makes the headings the ones `change` gives from the present ones, as one edit.
    void change(const QString& what, const std::function<Json(const Json&)>& change);
};

}  // namespace kvilo
