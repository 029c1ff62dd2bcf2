/*
 * Shows the word in the pool table's current row as one button per letter and writes the clicked
 * letter's position back as the missing one. The buttons are thrown away and built again when the
 * current cell moves and when the model's data changes or is reset. A click goes to the pool model
 * as a change of the row, so the value in the document decides which button is down.
 */
#include "app/tables/ortho_letters.hpp"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

#include "app/tables/pool_editor.hpp"
#include "app/tables/pool_shapes.hpp"
#include "app/tables/sheet_table.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr int LETTER_BUTTON_WIDTH = 30;

}  // namespace

OrthoLetters::OrthoLetters(PoolEditor& pool, QWidget* parent)
    : QWidget(parent), pool(pool), letters(new QWidget(this)), letter_row(new QHBoxLayout) {
    setObjectName("letters_" + place_name(pool.model().shape().place));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("Кликни липсващата буква:", this));
    letter_row->setContentsMargins(0, 0, 0, 0);
    letter_row->setSpacing(2);
    letters->setLayout(letter_row);
    row->addWidget(letters);
    row->addStretch();

    // setModel gives a table a new selection model, so the pool must have its model before this
    // connection is made.
    connect(pool.table().selectionModel(), &QItemSelectionModel::currentChanged, this,
            &OrthoLetters::show_current_word);
    connect(&pool.model(), &QAbstractItemModel::dataChanged, this,
            &OrthoLetters::show_current_word);
    connect(&pool.model(), &QAbstractItemModel::modelReset, this, &OrthoLetters::show_current_word);
    show_current_word();
}

void OrthoLetters::show_current_word() {
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    while (QLayoutItem* item = letter_row->takeAt(0)) {
        // The button being clicked may be one of them: it goes once its click is handled.
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    // With no current cell the row is -1. A row without a value leaves the strip empty.
    const int row = pool.table().currentIndex().row();
    const Json* value = pool.model().row(row);
    if (value == nullptr) {
        return;
    }
    const std::string word = element_text(*value, ORTHO_WORD);
    const auto missing = ortho_row_position(*value);
    std::size_t position = 0;
    // Positions count letters, not bytes: in "дом" the letters are 0, 1 and 2, though in UTF-8
    // they start at bytes 0, 2 and 4.
    for (const auto letter : split_code_points(word)) {
        auto* button = new QPushButton(QString::fromUtf8(letter.data(), letter.size()), letters);
        button->setObjectName(QString("letter_%1").arg(position));
        button->setCheckable(true);
        button->setChecked(missing == position);
        button->setFixedWidth(LETTER_BUTTON_WIDTH);
        // Keeps the keyboard focus where it was when a letter is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        // Row and position are copied in, so a click changes the row whose word the button was
        // built from.
        connect(button, &QPushButton::clicked, this,
                [this, row, position] { choose(row, position); });
        letter_row->addWidget(button);
        ++position;
    }
}

void OrthoLetters::choose(int row, std::size_t position) {
    pool.model().change_row(row, "Липсваща буква",
                            [position](Json& value) { set_ortho_position(value, position); });
}

}  // namespace kvilo
