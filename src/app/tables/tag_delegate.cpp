#include "app/tables/tag_delegate.hpp"

#include <QComboBox>
#include <string>
#include <vector>

#include "app/tables/pool_model.hpp"
#include "app/tables/pool_shapes.hpp"
#include "app/tables/template_document.hpp"

namespace kvilo {

namespace {

// The tags a template starts from when none of its words has one yet.
const std::vector<std::string> KNOWN_TAGS = {"noun", "adj_m", "adj_f", "adj_n", "adj_pl"};

constexpr int TAG_COLUMN = 1;

}  // namespace

TagDelegate::TagDelegate(const TemplateDocument& document, QObject* parent)
    : QStyledItemDelegate(parent), document(document) {}

QWidget* TagDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                   const QModelIndex&) const {
    auto* tags = new QComboBox(parent);
    tags->setObjectName("tag_choice");
    std::vector<std::string> used = match_tags(document.json());
    // A row added but not yet given its kind has an empty tag: no kind to offer.
    std::erase(used, std::string());
    for (const auto& tag : used.empty() ? KNOWN_TAGS : used) {
        tags->addItem(tag_name(tag), QString::fromStdString(tag));
    }
    return tags;
}

void TagDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* tags = static_cast<QComboBox*>(editor);
    const Json* row = static_cast<const PoolModel*>(index.model())->row(index.row());
    const QString tag =
        row != nullptr ? QString::fromStdString(element_text(*row, TAG_COLUMN)) : QString();
    tags->setCurrentIndex(std::max(tags->findData(tag), 0));
}

void TagDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                               const QModelIndex& index) const {
    model->setData(index, static_cast<QComboBox*>(editor)->currentData());
}

}  // namespace kvilo
