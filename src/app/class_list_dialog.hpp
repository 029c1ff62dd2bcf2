#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

namespace kvilo {

// The number of names in a class list as the teacher types it: one name a line, blank lines
// not counted.
int names_in(const QString& class_list);

// "Имена…": the class list as plain text, with the count of names kept up to date.
class ClassListDialog : public QDialog {
    Q_OBJECT

  public:
    ClassListDialog(const QString& names, QWidget* parent = nullptr);

    QString names() const;

  private:
    void show_count();

    QPlainTextEdit* text = nullptr;
    QLabel* count = nullptr;
};

}  // namespace kvilo
