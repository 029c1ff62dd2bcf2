#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace kvilo {

// What a file dialog is asked to show. Any field may be left out.
struct FileRequest {
    QString title{};
    QString default_suffix{};  // without the dot; empty for none
    QString proposed_name{};   // empty for none
    QStringList filters{};     // "PDF файлове (*.pdf)", in the order offered
    QString folder{};          // where the dialog opens (see dialog_folder)
};

// The answers to "save the edits first?".
enum class SaveChoice { Save, Discard, Cancel };

// The modal dialogs and message boxes the window opens, and the desktop it hands files to. The
// program uses the native ones; tests answer them from a script and record what was shown.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // The chosen path, or an empty text when the user cancels.
    virtual QString save_file_name(QWidget* parent, const FileRequest& request) = 0;
    virtual QString open_file_name(QWidget* parent, const FileRequest& request) = 0;

    // Boxes with one OK button.
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& title, const QString& text) = 0;
    // An information box with a second button, `action`; true when the user chose it.
    virtual bool information_with_action(QWidget* parent, const QString& title, const QString& text,
                                         const QString& action) = 0;

    // True when the user answers yes.
    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;
    // "Запази…", "Не запазвай" or "Отказ"; Enter and Esc give "Отказ", so that no key alone
    // loses the edits.
    virtual SaveChoice ask_save_first(QWidget* parent, const QString& title,
                                      const QString& text) = 0;

    // Lets the user edit the class list, one name a line, starting from `names`; the new text,
    // which the dialog has checked, or nothing when the user cancels. `file_read` learns of each
    // class list file read into it.
    virtual std::optional<QString> edit_class_list(
        QWidget* parent, const QString& names,
        const std::function<void(const QString& path)>& file_read) = 0;

    // The print dialog for a document of `pages` pages: the user chooses the printer, the range,
    // copies and sides on `printer`. True when the user prints.
    virtual bool print_setup(QWidget* parent, QPrinter& printer, int pages) = 0;

    // Opens the file or folder at `path` in the desktop's own program for its kind; false when
    // no program could be started.
    virtual bool open_with_desktop(const QString& path) = 0;
};

}  // namespace kvilo
