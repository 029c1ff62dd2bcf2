/*
 * Builds the editor of one pool: a table over PoolModel with its count, buttons for the rows and a
 * menu of spelling guesses. Buttons and the table's own requests lead to the same methods, each
 * making one edit of the document, whose signals then update the count and the add button. The row
 * to go to is set after the edit, when it exists. The two helpers at the top also serve the other
 * table editors.
 */
#include "app/tables/pool_editor.hpp"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <set>

#include "app/tables/sheet_table.hpp"
#include "app/tables/spelling_delegate.hpp"
#include "app/tables/template_document.hpp"

namespace kvilo {

QPushButton* row_button(const QString& text, const QString& tip, const QString& name,
                        QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    // A click leaves the keyboard focus where it was, so typing in the table can go on.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The steps a and b give "a_b", which the object names of the widgets are made from.
QString place_name(const Place& place) {
    QStringList names;
    for (const auto& step : place) {
        names << QString::fromStdString(step);
    }
    return names.join('_');
}

PoolEditor::PoolEditor(TemplateDocument& document, PoolShape shape, const QString& heading,
                       std::size_t least, QWidget* parent)
    : QWidget(parent),
      document(document),
      least_(least),
      model_(new PoolModel(document, std::move(shape), this)),
      table_(new SheetTable(this)),
      count_label(new QLabel(this)) {
    // Taken from the model, since the parameter `shape` has been moved into it.
    const QString name = place_name(model_->shape().place);
    setObjectName("pool_" + name);
    table_->setObjectName("table_" + name);
    table_->setModel(model_);
    // Each column at least as wide as its heading ("Единствено число"); the last takes the rest.
    QHeaderView& header = *table_->horizontalHeader();
    // The header has sections only once the model is set. With three columns this sizes 0 and 1,
    // with one it sizes none; a hint of 140 against a default of 100 gives 140.
    for (int column = 0; column + 1 < model_->columnCount(); ++column) {
        header.resizeSection(column,
                             std::max(header.sectionSizeHint(column), header.defaultSectionSize()));
    }
    count_label->setObjectName("count_" + name);

    add_button = row_button("+ Ред", "Добави ред (Insert)", "add_" + name, this);
    auto* delete_button = row_button("− Ред", "Изтрий реда (Delete)", "delete_" + name, this);
    auto* up_button = row_button("↑", "Премести нагоре (Alt+↑)", "up_" + name, this);
    auto* down_button = row_button("↓", "Премести надолу (Alt+↓)", "down_" + name, this);
    head_over_body(*this, heading, count_label, *table_);
    // Under the table, where a narrow pool beside another still has room for them.
    auto* foot = new QHBoxLayout;
    for (auto* button : {add_button, delete_button, up_button, down_button}) {
        foot->addWidget(button);
    }
    foot->addStretch();
    // Relies on head_over_body having given this widget a box layout.
    static_cast<QBoxLayout*>(layout())->addLayout(foot);

    connect(add_button, &QPushButton::clicked, this, &PoolEditor::add_row);
    connect(delete_button, &QPushButton::clicked, this, &PoolEditor::delete_rows);
    connect(up_button, &QPushButton::clicked, this, [this] { move_row(-1); });
    connect(down_button, &QPushButton::clicked, this, [this] { move_row(1); });
    connect(table_, &SheetTable::insert_requested, this, &PoolEditor::add_row);
    connect(table_, &SheetTable::delete_requested, this, &PoolEditor::delete_rows);
    // The request carries the step itself, -1 or 1 as for the buttons.
    connect(table_, &SheetTable::move_requested, this, &PoolEditor::move_row);
    connect(&document, &TemplateDocument::changed, this, &PoolEditor::follow_document);
    follow_document();

    auto* spelling = new SpellingDelegate(table_);
    table_->setItemDelegate(spelling);
    // New spelling marks change no data, so the model has nothing to signal and the cells are just
    // painted again. They are drawn on the viewport, not on the table widget; qOverload<> picks
    // the update() without arguments.
    connect(&document, &TemplateDocument::spelling_changed, table_->viewport(),
            qOverload<>(&QWidget::update));
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The delegate is a child of the table, so it lives as long as the signal's sender.
    connect(table_, &QWidget::customContextMenuRequested, this,
            [this, spelling](QPoint point) { offer_spelling(*spelling, point); });
}

void PoolEditor::offer_spelling(const SpellingDelegate& spelling, QPoint point) {
    // A scroll area reports this point in its viewport's coordinates, which indexAt expects and
    // which are mapped to the screen below.
    const QModelIndex index = table_->indexAt(point);
    const auto word = index.isValid() ? spelling.word_at(*table_, index, point) : std::nullopt;
    if (!word) {
        return;
    }
    QMenu menu(this);
    menu.setObjectName("spelling_menu");
    // The callback holds local variables by reference, which works because exec() returns only
    // once the menu is closed.
    add_spelling_actions(menu, nullptr, word->word, document, [&](const QString& guess) {
        QString text = index.data(Qt::EditRole).toString();
        // Only the word itself is replaced: in "the hous is", start 4 and length 4 with the guess
        // "house" give "the house is".
        text.replace(word->start, word->length, guess);
        model_->setData(index, text, Qt::EditRole);
    });
    menu.exec(table_->viewport()->mapToGlobal(point));
}

std::size_t PoolEditor::count() const {
    // Read from the document and not the model, so the count is right even if the model has yet to
    // follow the same change.
    return row_count(document.json(), model_->shape().place);
}

void PoolEditor::add_row() {
    // Chosen before the edit; the blank row then stands at this number, and go_to finds it there.
    const int row = table_->row_to_add();
    const PoolShape& shape = model_->shape();
    document.edit("Нов ред", place_part(shape.place),
                  [&](Json& tpl) { insert_row(tpl, shape.place, row, shape.blank); });
    table_->go_to(row, 0);
    table_->setFocus();
}

void PoolEditor::delete_rows() {
    table_->delete_chosen_rows([this](const std::set<int>& rows) {
        const Place& place = model_->shape().place;
        document.edit(rows.size() == 1 ? "Изтрит ред" : "Изтрити редове", place_part(place),
                      [&](Json& tpl) {
                          // From the last row to the first, since each removal moves the later
                          // rows up. For rows 1 and 3, removing 1 first would leave the old row 3
                          // at 2, and the wrong one would go.
                          for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
                              remove_row(tpl, place, *row);
                          }
                      });
    });
}

void PoolEditor::move_row(int step) {
    const QModelIndex current = table_->currentIndex();
    const int to = current.row() + step;
    // The first row moved up gives -1 and the last of four moved down gives 4: both are ignored,
    // as is a table with no current cell.
    if (!current.isValid() || to < 0 || to >= static_cast<int>(count())) {
        return;
    }
    document.edit("Преместен ред", place_part(model_->shape().place), [&](Json& tpl) {
        // Qualified, because inside the class the plain name finds this method and not the free
        // function.
        kvilo::move_row(tpl, model_->shape().place, current.row(), to);
    });
    // The current cell goes along with the row, so repeated moves carry the same row further.
    table_->go_to(to, current.column());
}

void PoolEditor::follow_document() {
    show_count(*count_label, *this);
    add_button->setEnabled(takes_rows(document.json(), model_->shape().place));
}

}  // namespace kvilo
