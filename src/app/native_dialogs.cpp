/*
 * Carries out the program's dialog requests with Qt's own dialogs and hands back plain results, so
 * callers need not deal with dialog objects. The dialogs that return an answer block until the
 * user closes them. Cancelling is reported in the return value: an empty path, false, or no value
 * at all.
 */
#include "app/native_dialogs.hpp"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QUrl>

#include "app/class_list_dialog.hpp"

namespace kvilo {

QString NativeDialogs::save_file_name(QWidget* parent, const FileRequest& request) {
    // The static helper cannot set a default suffix, so the dialog is built here.
    QFileDialog dialog(parent, request.title, request.folder, request.filters.join(";;"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one, so with "pdf" the name "test" becomes
    // "test.pdf".
    dialog.setDefaultSuffix(request.default_suffix);
    dialog.selectFile(request.proposed_name);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    // value(0) gives an empty string for an empty list, which callers treat like a cancel.
    return dialog.selectedFiles().value(0);
}

QString NativeDialogs::open_file_name(QWidget* parent, const FileRequest& request) {
    return QFileDialog::getOpenFileName(parent, request.title, request.folder,
                                        request.filters.join(";;"));
}

void NativeDialogs::information(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

void NativeDialogs::error(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text);
}

bool NativeDialogs::information_with_action(QWidget* parent, const QString& title,
                                            const QString& text, const QString& action) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    QPushButton* chosen = box.addButton(action, QMessageBox::ActionRole);
    box.exec();
    // Compared by pointer, so OK and closing the box both give false.
    return box.clickedButton() == chosen;
}

bool NativeDialogs::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
    // Closing the box without an answer counts as No.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<QString> NativeDialogs::edit_class_list(QWidget* parent, const QString& names) {
    ClassListDialog dialog(names, parent);
    if (dialog.exec() != QDialog::Accepted) {
        // Kept apart from an empty text, which is an accepted list without names.
        return std::nullopt;
    }
    return dialog.names();
}

bool NativeDialogs::print_setup(QWidget* parent, QPrinter& printer, int pages) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    // Limits the page range that can be entered to the pages there are, counted from 1.
    dialog.setMinMax(1, pages);
    return dialog.exec() == QDialog::Accepted;
}

void NativeDialogs::open_with_desktop(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace kvilo
