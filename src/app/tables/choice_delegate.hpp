#pragma once

#include <QString>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

namespace kvilo {

// A value a cell may take, shown by its name ("съществително" for "noun").
struct Choice {
    QString name;
    QString value;
};

// Edits a cell with a list of the values it may take, each shown by its name. The cell's value is
// the model's VALUE_ROLE; the chosen value goes back as its edit.
class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using Choices = std::function<std::vector<Choice>(const QModelIndex& index)>;

    // `name` is the object name of the list while it is open.
    ChoiceDelegate(QString name, Choices choices, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

  private:
    QString name;
    Choices choices;
};

}  // namespace kvilo
