/*
 * Puts questions to the user through modal dialogs built on the stack, and turns each outcome into
 * a plain value. Both file choosers set up their own dialog and leave the rest to chosen_file,
 * which sizes it, runs it and reads the path; the simple boxes share run_box. The class list
 * editor is handed this same object as well. Nothing is kept from one call to the next.
 */
#include "app/window/native_dialogs.hpp"

#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QUrl>

#include "app/generation/class_list_dialog.hpp"

namespace kvilo {

namespace {

// Wide enough for the name, size, type and date columns of the file list side by side.
constexpr QSize FILE_DIALOG_SIZE(920, 560);

// Must run before the dialog is shown, so that it opens at this size.
void fit_file_dialog(QFileDialog& dialog) {
    QSize size = FILE_DIALOG_SIZE;
    if (const QScreen* screen = dialog.screen()) {
        // A free area of 800×600 cuts 920×560 down to 800×560. The minimum size hint is applied
        // last and wins over the screen, since a smaller dialog would squeeze its own controls.
        size = size.boundedTo(screen->availableGeometry().size());
    }
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
    // Qt's own dialog, where the desktop offers none, opens its size, type and date columns
    // narrower than what they hold and cuts the dates; they take what they need, the name the
    // rest.
    if (auto* list = dialog.findChild<QTreeView*>("treeView")) {
        // The list is looked up by its object name; where there is none, the columns are left
        // alone.
        QHeaderView* header = list->header();
        // A stretched last column would ignore its resize mode and share the spare room with the
        // name.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        // Starts at 1 because column 0, the name, is the one that stretches.
        for (int column = 1; column < header->count(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
}

QString chosen_file(QFileDialog& dialog) {
    fit_file_dialog(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    // value(0) gives an empty text for an empty list, where indexing would be out of range.
    return dialog.selectedFiles().value(0);
}

// The text of every box can be selected and copied: a path or an error to pass on.
void run_box(QMessageBox& box) {
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

void show_box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    run_box(box);
}

}  // namespace

QString NativeDialogs::save_file_name(QWidget* parent, const FileRequest& request) {
    // The static helper cannot set a default suffix, so the dialog is built here.
    QFileDialog dialog(parent, request.title, request.folder, request.filters.join(";;"));
    // In this mode Qt also asks before an existing file is replaced, so callers need no question
    // of their own.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With the suffix "pdf" a typed name "test" comes back as "test.pdf"; a name that already has
    // a suffix stays as typed.
    dialog.setDefaultSuffix(request.default_suffix);
    dialog.selectFile(request.proposed_name);
    return chosen_file(dialog);
}

QString NativeDialogs::open_file_name(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, request.title, request.folder, request.filters.join(";;"));
    // Restricts the choice to a single file that exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen_file(dialog);
}

void NativeDialogs::information(QWidget* parent, const QString& title, const QString& text) {
    show_box(parent, QMessageBox::Information, title, text);
}

void NativeDialogs::error(QWidget* parent, const QString& title, const QString& text) {
    show_box(parent, QMessageBox::Critical, title, text);
}

bool NativeDialogs::information_with_action(QWidget* parent, const QString& title,
                                            const QString& text, const QString& action) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    QPushButton* chosen = box.addButton(action, QMessageBox::ActionRole);
    run_box(box);
    // Compares the button itself, not a result code, since an added button has no standard code.
    // OK gives false.
    return box.clickedButton() == chosen;
}

bool NativeDialogs::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
    // Everything but Yes counts as no, closing the box included.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

SaveChoice NativeDialogs::ask_save_first(QWidget* parent, const QString& title,
                                         const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton("&Запази…", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("&Не запазвай", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("&Отказ", QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) {
        return SaveChoice::Save;
    }
    // Whatever is neither of the first two buttons ends as Cancel, so an unexpected way out never
    // drops the edits.
    return box.clickedButton() == discard ? SaveChoice::Discard : SaveChoice::Cancel;
}

std::optional<QString> NativeDialogs::edit_class_list(
    QWidget* parent, const QString& names,
    const std::function<void(const QString& path)>& file_read) {
    ClassListDialog dialog(names, *this, parent);
    // The dialog is also the context of the connection, which therefore ends with it: `file_read`
    // is not called after this method returns.
    QObject::connect(&dialog, &ClassListDialog::file_read, &dialog, file_read);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.names();
}

bool NativeDialogs::print_setup(QWidget* parent, QPrinter& printer, int pages) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    // Page numbers count from 1: a document of 12 pages offers the range 1 to 12.
    dialog.setMinMax(1, pages);
    // The dialog works on the caller's `printer`, so the choices are already there when this
    // returns true.
    return dialog.exec() == QDialog::Accepted;
}

bool NativeDialogs::open_with_desktop(const QString& path) {
    // fromLocalFile keeps characters such as # and % as part of the name, where parsing the path
    // as a URL would give them a meaning.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace kvilo
