/*
 * Lets the teacher edit a class list as plain text and checks it against the list's rules at every
 * change. check() is the one place that judges the text: it runs once when the dialog is built,
 * then on textChanged, and again in accept(), which closes the dialog only when no fault is found.
 * A file is read through BackgroundWork and handed to take_file(), whose insertion fires
 * textChanged, so a loaded list is checked like a typed one. Loading and saving share list_folder,
 * so both open where the last file was chosen.
 */
#include "app/generation/class_list_dialog.hpp"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTextBlock>

#include "app/generation/class_list_file.hpp"
#include "app/window/dialogs.hpp"
#include "app/window/file_path.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo {

namespace {

constexpr QSize DIALOG_SIZE(460, 480);
const QColor FAULT_COLOR("#F87171");
const QColor FAULT_LINE_COLOR("#7F1D1D");

void set_text_color(QLabel& label, const QColor& color) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

}  // namespace

// Counts the lines that hold more than white space: the three lines "Ана", "  " and "Боян" give 2.
// An empty text splits into one empty line and gives 0.
int names_in(const QString& class_list) {
    int count = 0;
    for (const QString& line : class_list.split(u'\n')) {
        if (!line.trimmed().isEmpty()) {
            ++count;
        }
    }
    return count;
}

QString names_count_text(int names) {
    return names == 1 ? QString("1 име") : QString("%1 имена").arg(names);
}

ClassListDialog::ClassListDialog(const QString& names, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs(dialogs) {
    setObjectName("class_list_dialog");
    setWindowTitle("Имена на учениците");
    resize(DIALOG_SIZE);
    auto* column = new QVBoxLayout(this);
    auto* help = new QLabel(
        "По едно име на ред (най-много 60 имена, до 60 знака всяко). Всеки ученик получава свой "
        "вариант с името си; празните редове не се броят.",
        this);
    help->setWordWrap(true);
    column->addWidget(help);
    text = new QPlainTextEdit(names, this);
    text->setObjectName("class_list_text");
    // A name is a line: a long one runs on to the right instead of looking like two.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A tab in a name would be printed; Tab moves on to the buttons instead.
    text->setTabChangesFocus(true);
    column->addWidget(text, 1);
    count = new QLabel(this);
    count->setObjectName("class_list_count");
    column->addWidget(count);
    reason = new QLabel(this);
    reason->setObjectName("class_list_reason");
    reason->setWordWrap(true);
    set_text_color(*reason, FAULT_COLOR);
    column->addWidget(reason);
    // How the last file read was written, so that a list from an old editor is looked over.
    source = new QLabel(this);
    source->setObjectName("class_list_source");
    source->setWordWrap(true);
    column->addWidget(source);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("&Добре");
    buttons->button(QDialogButtonBox::Cancel)->setText("Отказ");
    load = buttons->addButton("&Зареди от файл…", QDialogButtonBox::ActionRole);
    load->setObjectName("class_list_load");
    auto* save = buttons->addButton("Запази &списъка…", QDialogButtonBox::ActionRole);
    save->setObjectName("class_list_save");
    // Enter in the box starts a new line; only a press of "Добре" or Ctrl+Enter closes the
    // dialog.
    load->setAutoDefault(false);
    save->setAutoDefault(false);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ClassListDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(load, &QPushButton::clicked, this, &ClassListDialog::load_file);
    connect(save, &QPushButton::clicked, this, &ClassListDialog::save_file);
    // Qt treats the main Enter and the one on the number pad as different keys, so each needs a
    // shortcut.
    for (const QKeySequence keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        new QShortcut(keys, this, this, &ClassListDialog::accept);
    }
    connect(text, &QPlainTextEdit::textChanged, this, &ClassListDialog::check);
    // The names were put in before textChanged was connected, so the first check is made by hand.
    // It writes to count and reason, which must exist by now.
    check();
}

QString ClassListDialog::names() const {
    return text->toPlainText();
}

std::optional<std::size_t> ClassListDialog::check() {
    const QString list = names();
    count->setText(names_count_text(names_in(list)));
    std::optional<std::size_t> fault_line;
    try {
        // The parsed names are dropped: the call is made for the exception that tells which rule
        // is broken.
        parse_class_list(list.toStdString());
        reason->clear();
    } catch (const ClassListError& e) {
        reason->setText(QString::fromUtf8(e.what()));
        fault_line = e.line();
    }
    set_text_color(*count, fault_line ? FAULT_COLOR : palette().color(QPalette::WindowText));
    QList<QTextEdit::ExtraSelection> marks;
    if (fault_line && *fault_line > 0) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(text->document()->findBlockByNumber(int(*fault_line) - 1));
        mark.format.setBackground(FAULT_LINE_COLOR);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << mark;
    }
    // Set even when empty, which takes away the mark of a fault that has been mended.
    text->setExtraSelections(marks);
    return fault_line;
}

void ClassListDialog::accept() {
    const auto fault_line = check();
    if (!fault_line) {
        QDialog::accept();
        return;
    }
    // The list stays as typed, with the line to mend selected.
    if (*fault_line > 0) {
        QTextCursor line(text->document()->findBlockByNumber(int(*fault_line) - 1));
        // The cursor starts at the beginning of the line and keeps its anchor there, so the whole
        // line is selected and typing replaces it.
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        text->setTextCursor(line);
        text->centerCursor();
    }
    text->setFocus(Qt::OtherFocusReason);
}

void ClassListDialog::load_file() {
    const QString path = dialogs.open_file_name(
        this, {.title = "Зареди списък на класа",
               .filters = {"Списъци (*.txt *.csv *.tsv)", "Всички файлове (*.*)"},
               .folder = dialog_folder(list_folder)});
    if (path.isEmpty()) {
        return;
    }
    list_folder = folder_of(path);
    // Off until take_file() turns it on again, so that two reads cannot run at once and arrive in
    // either order.
    load->setEnabled(false);
    load->setText("Зареждам…");
    // The reading part holds only a copy of the path and touches no widget; widgets are left to
    // take_file(). Whatever is typed while the file is read is replaced when the names arrive.
    background.run_caught<ClassListFile>(
        [path] { return read_class_list_file(path); },
        [this, path](Outcome<ClassListFile>& read) { take_file(path, read); });
}

void ClassListDialog::take_file(const QString& path, Outcome<ClassListFile>& read) {
    // The button is restored before the outcome is looked at, because a failed read returns early.
    load->setText("&Зареди от файл…");
    load->setEnabled(true);
    const ClassListFile* file = nullptr;
    try {
        // get() throws what the reading threw. On failure the box and the source line keep what
        // they had; on success the pointer refers into `read` and is good only during this call.
        file = &read.get();
    } catch (const std::exception& e) {
        dialogs.error(this, "Грешка", QString("Не мога да заредя файла:\n\n") + e.what());
        return;
    }
    emit file_read(path);
    source->setText(
        QString("Файлът е прочетен като текст в %1.").arg(encoding_name(file->encoding)));
    // As one edit, so that Ctrl+Z brings back the list typed before.
    QTextCursor all(text->document());
    all.select(QTextCursor::Document);
    all.insertText(file->names);
    text->setFocus(Qt::OtherFocusReason);
}

// The list is saved as it stands, without check(), so an unfinished one can be put aside as well.
void ClassListDialog::save_file() {
    const QString path = dialogs.save_file_name(this, {.title = "Запази списъка като…",
                                                       .default_suffix = "txt",
                                                       .proposed_name = "klas.txt",
                                                       .filters = {"Текстови файлове (*.txt)"},
                                                       .folder = dialog_folder(list_folder)});
    if (path.isEmpty()) {
        return;
    }
    list_folder = folder_of(path);
    // UTF-8 with Windows' line ends, which every editor reads, written whole or not at all.
    QSaveFile file(path);
    QString lines = names();
    // The box gives its lines with a bare line feed, so no carriage return is doubled here.
    lines.replace(u'\n', "\r\n");
    // The steps stop at the first failure. Until commit() succeeds the file at `path` keeps its
    // old content, and file_read is emitted only after that.
    if (!file.open(QIODevice::WriteOnly) || file.write(lines.toUtf8()) < 0 || !file.commit()) {
        dialogs.error(this, "Грешка",
                      QString("Не мога да запазя списъка:\n\n%1").arg(file.errorString()));
        return;
    }
    emit file_read(path);
}

}  // namespace kvilo
