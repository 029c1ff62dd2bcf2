#pragma once

#include <QDialog>
#include <QString>
#include <cstddef>
#include <optional>

#include "app/generation/class_list_file.hpp"
#include "app/window/background_work.hpp"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kvilo {

class Dialogs;

// The number of names in a class list as the teacher types it: one name a line, blank lines
// not counted.
int names_in(const QString& class_list);

// "1 име", "25 имена".
QString names_count_text(int names);

// "Имена…": the class list as plain text, one name a line. The count of names and the first rule
// the list breaks are kept up to date as the teacher types; a list that breaks one is not taken:
// the dialog stays open with the line at fault selected.
class ClassListDialog : public QDialog {
    Q_OBJECT

  public:
    ClassListDialog(const QString& names, Dialogs& dialogs, QWidget* parent = nullptr);

    QString names() const;

  signals:
    // The class list file at `path` was read into the box, or the box saved into it.
    void file_read(const QString& path);

  public slots:
    void accept() override;
    // "Зареди от файл…": a .txt or .csv file's names into the box, for the teacher to look over.
    // The file is read on a thread of its own; the dialog answers meanwhile.
    void load_file();
    // "Запази списъка…": the box as a UTF-8 text file, one name a line.
    void save_file();

  private:
    // Shows the count and what is wrong, and marks the line at fault; that line (from 1), 0 when
    // the fault has no line, or nothing when the list can be used.
    std::optional<std::size_t> check();

    // Puts the names read from `path`, or says why they could not be.
    void take_file(const QString& path, Outcome<ClassListFile>& read);

    Dialogs& dialogs;
    QPlainTextEdit* text = nullptr;
    QLabel* count = nullptr;
    QLabel* reason = nullptr;
    QLabel* source = nullptr;
    QPushButton* load = nullptr;
    QString list_folder;  // of the last list file chosen in this dialog
    BackgroundWork background{*this};
};

}  // namespace kvilo
