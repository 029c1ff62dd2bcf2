#pragma once

#include <QStyledItemDelegate>

namespace kvilo {

class TemplateDocument;

// Edits the tag of a matching-task word with a list of the tags the template already uses, each
// shown by its name.
class TagDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    TagDelegate(const TemplateDocument& document, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

  private:
    const TemplateDocument& document;
};

}  // namespace kvilo
