/*
 * Lets a table cell be edited through a drop-down list that shows names but stores values. Qt
 * calls createEditor, then setEditorData to select the current value, and setModelData to write
 * the choice back.
 */
#include "app/tables/choice_delegate.hpp"

#include <QComboBox>
#include <algorithm>
#include <utility>

#include "app/tables/pool_model.hpp"

namespace kvilo {

ChoiceDelegate::ChoiceDelegate(QString name, Choices choices, QObject* parent)
    : QStyledItemDelegate(parent), name(std::move(name)), choices(std::move(choices)) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    // The choices are asked for per cell, so they can differ between rows.
    for (const auto& [shown, value] : choices(index)) {
        list->addItem(shown, value);
    }
    return list;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* list = static_cast<QComboBox*>(editor);
    // findData gives -1 for a value not in the list; the first entry is selected then.
    list->setCurrentIndex(std::max(list->findData(index.data(VALUE_ROLE).toString()), 0));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    model->setData(index, static_cast<QComboBox*>(editor)->currentData());
}

}  // namespace kvilo
