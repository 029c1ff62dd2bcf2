// "Имена…": the class list dialog as the teacher meets it. It never throws away what was typed:
// a list it cannot take keeps it open with the line at fault selected; the count and the reason
// follow the typing; a .txt or .csv file fills the box for review.

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

#include <sys/stat.h>

#include "app/generation/class_list_dialog.hpp"
#include "app/generation/class_list_file.hpp"
#include "documents_folder.hpp"
#include "scripted_dialogs.hpp"
#include "support/temp_dir.hpp"
#include "worksheet/class_set.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

// Compared exactly with the label's palette colour, so a change of shade in the dialog must be
// made here too.
const QColor FAULT_RED("#F87171");

// Gives one name a line with no line break at the end, so name N stands on line N, which the
// expected line numbers rely on. A count of 0 gives an empty string.
QString numbered_names(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        names << QString("Ученик %1").arg(i);
    }
    return names.join(u'\n');
}

// The dialog on screen, with its parts by name.
struct ShownDialog {
    // Waits only until the window is exposed, not active. Tests that depend on the keyboard focus
    // activate the dialog themselves.
    explicit ShownDialog(const QString& names = {}) : dialog(names, dialogs) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            qFatal("the class list dialog was never shown");
        }
    }

    QPlainTextEdit& text() { return *dialog.findChild<QPlainTextEdit*>("class_list_text"); }
    QLabel& count() { return *dialog.findChild<QLabel*>("class_list_count"); }
    QLabel& reason() { return *dialog.findChild<QLabel*>("class_list_reason"); }
    QPushButton& ok() {
        return *dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    }
    bool count_is_red() { return count().palette().color(QPalette::WindowText) == FAULT_RED; }
    // The lines marked in the box, from 1.
    QList<int> marked_lines() {
        // The marks are extra selections, kept apart from the text cursor, so they can show a
        // fault without moving the place where the teacher is typing.
        QList<int> lines;
        for (const auto& mark : text().extraSelections()) {
            lines << mark.cursor.blockNumber() + 1;
        }
        return lines;
    }

    // Must be declared before `dialog`: members are built in this order, and the dialog's
    // constructor is handed this object. It is also destroyed after the dialog.
    ScriptedDialogs dialogs;
    ClassListDialog dialog;
};

}  // namespace

class ClassListDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void count_and_reason_follow_the_typing_data() {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("marked");  // 0 for none
        // Only exactly one name takes the singular "име"; an empty box has "0 имена" and no
        // reason, so it is not shown as a fault.
        QTest::newRow("empty") << ""
                               << "0 имена"
                               << "" << 0;
        QTest::newRow("one name") << "Иван"
                                  << "1 име"
                                  << "" << 0;
        QTest::newRow("one name among blank lines") << "\n  Иван  \n\n"
                                                    << "1 име"
                                                    << "" << 0;
        QTest::newRow("two names") << "Иван\nМария"
                                   << "2 имена"
                                   << "" << 0;
        QTest::newRow("sixty names") << numbered_names(60) << "60 имена"
                                     << "" << 0;
        QTest::newRow("sixty-one names") << numbered_names(61) << "61 имена"
                                         << "Списъкът има 61 имена, а най-много са 60." << 61;
        // Length is counted in characters, not bytes: 61 Cyrillic letters take 122 bytes in UTF-8,
        // yet the reason says 61. The row below, with exactly 60, is still accepted.
        QTest::newRow("a name of 61 characters")
            << "Иван\n" + QString(61, u'я') + "\nМария"
            << "3 имена"
            << "Името на ред 2 е твърде дълго: 61 знака, а най-много са 60." << 2;
        QTest::newRow("a name of 60 characters") << QString(60, u'я') << "1 име"
                                                 << "" << 0;
    }

    void count_and_reason_follow_the_typing() {
        QFETCH(QString, names);
        QFETCH(QString, count);
        QFETCH(QString, reason);
        QFETCH(int, marked);
        ShownDialog shown;
        shown.text().setPlainText(names);
        QCOMPARE(shown.count().text(), count);
        QCOMPARE(shown.reason().text(), reason);
        // Red and a reason always go together: neither may appear without the other.
        QCOMPARE(shown.count_is_red(), !reason.isEmpty());
        QCOMPARE(shown.marked_lines(), marked > 0 ? QList<int>{marked} : QList<int>{});
        // Mended, the mark and the colour go.
        shown.text().setPlainText("Иван");
        QVERIFY(!shown.count_is_red());
        QVERIFY(shown.marked_lines().isEmpty());
    }

    void typing_past_sixty_names_turns_the_count_red() {
        ShownDialog shown(numbered_names(60));
        QVERIFY(!shown.count_is_red());
        shown.text().moveCursor(QTextCursor::End);
        QTest::keyClick(&shown.text(), Qt::Key_Return);
        QTest::keyClicks(&shown.text(), "Petar");
        QCOMPARE(shown.count().text(), "61 имена");
        QVERIFY(shown.count_is_red());
    }

    void a_refused_list_stays_with_its_line_selected_data() {
        QTest::addColumn<QString>("names");
        QTest::addColumn<int>("line");
        QTest::newRow("a long name on line 26")
            << numbered_names(25) + "\n" + QString(70, u'ш') + "\n" + numbered_names(3) << 26;
        QTest::newRow("sixty-one names") << numbered_names(61) << 61;
        QTest::newRow("sixty-one names with blank lines")
            << "\n\n" + numbered_names(61).replace("\n", "\n\n") << 123;
    }

    void a_refused_list_stays_with_its_line_selected() {
        QFETCH(QString, names);
        QFETCH(int, line);
        ShownDialog shown(names);
        QTest::mouseClick(&shown.ok(), Qt::LeftButton);
        QVERIFY(shown.dialog.isVisible());
        // A dialog that has not been closed also has the result Rejected, so it is the visibility
        // check above that shows the click did not close it.
        QCOMPARE(shown.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(shown.text().toPlainText(), names);
        const QTextCursor cursor = shown.text().textCursor();
        QCOMPARE(cursor.blockNumber() + 1, line);
        // The whole line is selected, ready to be typed over. The next check is needed because on
        // a blank line both sides would be empty and still equal.
        QCOMPARE(cursor.selectedText(), cursor.block().text());
        QVERIFY(!cursor.selectedText().isEmpty());
        QCOMPARE(shown.marked_lines(), QList<int>{line});

        // Mended, the same button takes it.
        shown.text().setPlainText(numbered_names(3));
        QTest::mouseClick(&shown.ok(), Qt::LeftButton);
        QCOMPARE(shown.dialog.result(), int(QDialog::Accepted));
        // names() gives the mended text, not the list the dialog was opened with.
        QCOMPARE(shown.dialog.names(), numbered_names(3));
    }

    void tab_leaves_the_box_without_typing() {
        ShownDialog shown("Иван");
        shown.dialog.activateWindow();
        // Focus moves between widgets only show in an active window, so the test waits for that
        // before it sends Tab.
        QVERIFY(QTest::qWaitForWindowActive(&shown.dialog));
        shown.text().setFocus();
        shown.text().moveCursor(QTextCursor::End);
        QTest::keyClick(&shown.text(), Qt::Key_Tab);
        QVERIFY(!shown.text().hasFocus());
        // Sent to whichever widget Tab reached, so the test does not depend on which one comes
        // next in the tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(shown.text().hasFocus());
        QCOMPARE(shown.text().toPlainText(), "Иван");
    }

    void a_file_fills_the_box_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("read_as");
        QTest::newRow("text") << "клас.txt" << QByteArray("Иван\nМария\n") << "Иван\nМария\n"
                              << "UTF-8";
        // The byte-order mark is dropped and each \r\n becomes \n. The extension in capitals is
        // there to show that its case does not matter.
        QTest::newRow("text, Windows lines, byte-order mark")
            << "klas.TXT" << QByteArray("\xEF\xBB\xBFИван\r\nМария\r\n") << "Иван\nМария\n"
            << "UTF-8";
        // 0xC8 starts a two-byte UTF-8 sequence that 0xE2 cannot continue, so these bytes are not
        // UTF-8 and have to be read as Windows-1251.
        QTest::newRow("Notepad's Windows-1251")
            << "klas.txt" << QByteArray("\xC8\xE2\xE0\xED\r\n\xA8\xEB\xE0\r\n") << "Иван\nЁла\n"
            << "Windows-1251";
        // Two bytes of byte-order mark and four letters of two bytes each make the 10.
        QTest::newRow("Notepad's UTF-16")
            << "klas.txt" << QByteArray("\xFF\xFE\x18\x04\x32\x04\x30\x04\x3D\x04", 10) << "Иван"
            << "UTF-16";
        // The heading row is left out and the names come from the second column, not from the
        // numbers before it. The last row has an empty mark and still gives its name.
        QTest::newRow("gradebook csv")
            << "дневник.csv"
            << QByteArray("№;Име и фамилия;Бележка\r\n1;Иван Петров;5\r\n2;Мария Иванова;\r\n")
            << "Иван Петров\nМария Иванова\n"
            << "UTF-8";
        // No heading here, so the first row is a name as well. The file has no line break at the
        // end, and none is added.
        QTest::newRow("csv, commas")
            << "klas.csv" << QByteArray("Иван Петров,3,а\nМария,3,б") << "Иван Петров\nМария"
            << "UTF-8";
        // A semicolon inside quotes belongs to the name, and a doubled quote stands for a single
        // one, so "Петров; Иван" stays one name.
        QTest::newRow("csv, semicolons and quotes")
            << "klas.CSV" << QByteArray("\"Петров; Иван\";3\n\"Мария \"\"Мими\"\"\";3\n")
            << "Петров; Иван\nМария \"Мими\"\n"
            << "UTF-8";
        QTest::newRow("tsv, a number column first")
            << "klas.tsv" << QByteArray("1\tИван\t3\n2\tМария\t3") << "Иван\nМария"
            << "UTF-8";
        // Only tables are split into columns: in a .txt file the comma is part of the name.
        QTest::newRow("text with a comma is kept whole")
            << "klas.txt" << QByteArray("Петров, Иван") << "Петров, Иван"
            << "UTF-8";
    }

    void a_file_fills_the_box() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, names);
        QFETCH(QString, read_as);
        TempDir dir;
        const auto path = dir / file.toStdString();
        write_bytes(path, bytes.toStdString());
        ShownDialog shown("Стар списък");
        QStringList read;
        QObject::connect(&shown.dialog, &ClassListDialog::file_read,
                         [&read](const QString& file) { read << file; });
        // The answer has to be queued before the click, since the file dialog is opened, and
        // answered from the script, while the click is handled.
        shown.dialogs.answer_file(QString::fromStdString(path.string()));
        QTest::mouseClick(shown.dialog.findChild<QPushButton*>("class_list_load"), Qt::LeftButton);
        // The file is read on another thread, so the text is waited for. The label and the signal
        // are then checked at once, so the dialog has to bring them up to date together with the
        // text.
        QTRY_COMPARE(shown.text().toPlainText(), names);
        QCOMPARE(shown.dialog.findChild<QLabel*>("class_list_source")->text(),
                 "Файлът е прочетен като текст в " + read_as + ".");
        // The window learns of the file: a PDF is never saved over it.
        QCOMPARE(read, QStringList{QString::fromStdString(path.string())});
        QCOMPARE(shown.dialogs.file_dialogs.at(0).request.filters,
                 (QStringList{"Списъци (*.txt *.csv *.tsv)", "Всички файлове (*.*)"}));
        // For review only: the dialog is still open, and Ctrl+Z gives back the old list.
        QVERIFY(shown.dialog.isVisible());
        // One undo must be enough, so the file's text has to go in as a single edit; setPlainText
        // would clear the undo history and the old list would be gone.
        shown.text().undo();
        QCOMPARE(shown.text().toPlainText(), "Стар списък");
        QVERIFY(shown.dialogs.script_used_up());
    }

    // Read as the command line reads a class list, on a thread of its own: a pipe, a device or a
    // huge file is refused at once with the command line's words, and the dialog answers all the
    // while.
    void a_file_that_cannot_be_read_changes_nothing_data() {
        QTest::addColumn<QString>("kind");
        // The temporary path is known only when the test runs, so {path} stands in for it here and
        // is replaced before the comparison.
        QTest::addColumn<QString>("reason");  // {path} for the file; empty for the system's
        const QString not_regular =
            "{path}: това не е обикновен файл, а устройство или канал; "
            "чета само обикновени файлове";
        QTest::newRow("no text") << "no text"
                                 << "Списъкът на класа не може да се прочете: Файлът не е текст "
                                    "в UTF-8, UTF-16 или Windows-1251 (байт 6).";
        // The reason is left empty because its wording comes from the system; only the start of
        // the message is checked for this row.
        QTest::newRow("missing") << "missing"
                                 << "";
        // Opening a pipe to read waits for a writer, and this one has none, so it must be refused
        // without waiting. /dev/zero in the next row never ends, so reading it to the end would
        // never finish.
        QTest::newRow("pipe") << "pipe" << not_regular;
        QTest::newRow("device") << "/dev/zero" << not_regular;
        QTest::newRow("too big") << "too big"
                                 << "{path}: файлът е твърде голям; най-много са 64 KB";
    }

    void a_file_that_cannot_be_read_changes_nothing() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TempDir dir;
        // "missing" matches no branch below, so for that row the path is left without a file.
        std::filesystem::path path = dir / "klas.txt";
        if (kind == "no text") {
            // 0x98 is the one byte Windows-1251 leaves unassigned.
            write_bytes(path, "Ivan\n\x98");
        } else if (kind == "pipe") {
            QCOMPARE(mkfifo(path.c_str(), 0644), 0);
        } else if (kind == "too big") {
            // One byte over the limit, the smallest size that must be refused.
            write_bytes(path, std::string(CLASS_LIST_FILE_LIMIT + 1, 'x'));
        } else if (kind.startsWith('/')) {
            path = kind.toStdString();
        }
        ShownDialog shown("Иван");
        QStringList read;
        QObject::connect(&shown.dialog, &ClassListDialog::file_read,
                         [&read](const QString& file) { read << file; });
        shown.dialogs.answer_file(QString::fromStdString(path.string()));
        auto& load = *shown.dialog.findChild<QPushButton*>("class_list_load");
        QTest::mouseClick(&load, Qt::LeftButton);
        // Back from the click before the file is read: the reading is not on this thread.
        QVERIFY(!load.isEnabled());
        // The error box is the sign that the reading has ended; by then the button has to be
        // enabled again, so that the teacher can try another file.
        QTRY_COMPARE(shown.dialogs.boxes.size(), 1u);
        QVERIFY(load.isEnabled());
        QCOMPARE(shown.text().toPlainText(), "Иван");
        QCOMPARE(shown.dialogs.boxes[0].kind, ShownBox::Error);
        QVERIFY(shown.dialogs.boxes[0].text.startsWith("Не мога да заредя файла:\n\n"));
        if (!reason.isEmpty()) {
            QCOMPARE(shown.dialogs.boxes[0].text,
                     "Не мога да заредя файла:\n\n" +
                         QString(reason).replace("{path}", QString::fromStdString(path.string())));
        }
        // No signal for a file that was refused: the window hears only of files whose text reached
        // the box.
        QVERIFY(read.isEmpty());
    }

    // A list saved as UTF-16 without its byte-order mark reads as UTF-8 with a NUL after each
    // letter: it is refused naming the line, as a typed one would be.
    void a_list_saved_as_utf16_is_refused_naming_its_line() {
        TempDir dir;
        // The length is given because the string ends in a zero byte, which would otherwise be cut
        // off. Every byte is below 0x80, so the whole passes as UTF-8, and the first one, 0x18, is
        // the U+0018 that the reason names.
        const std::string utf16("\x18\x04\x32\x04\x30\x04\x3D\x04\n\x00", 10);
        write_bytes(dir / "klas.txt", utf16);
        ShownDialog shown("");
        shown.dialogs.answer_file(QString::fromStdString((dir / "klas.txt").string()));
        QTest::mouseClick(shown.dialog.findChild<QPushButton*>("class_list_load"), Qt::LeftButton);
        // The file could be decoded, so it does fill the box, and the fault is shown under it by
        // the same check as for typing, not in an error box.
        QTRY_COMPARE(shown.reason().text(),
                     "Името на ред 1 съдържа управляващ знак (U+0018), който не се печата. "
                     "Списъкът трябва да е текст в UTF-8, по едно име на ред.");
        QCOMPARE(shown.marked_lines(), QList<int>{1});
        QTest::mouseClick(&shown.ok(), Qt::LeftButton);
        QVERIFY(shown.dialog.isVisible());
    }

    // Enter in the box starts a new line; Ctrl+Enter, as "&Добре", takes the list.
    void ctrl_return_takes_the_list() {
        ShownDialog shown("Иван");
        QCOMPARE(shown.ok().text(), "&Добре");
        // Keyboard shortcuts work only in the active window, so Ctrl+Enter needs the dialog to be
        // active first.
        QApplication::setActiveWindow(&shown.dialog);
        QVERIFY(QTest::qWaitForWindowActive(&shown.dialog));
        shown.text().setFocus();
        QTest::keyClick(&shown.text(), Qt::Key_Return);
        QVERIFY(shown.dialog.isVisible());
        // The plain Enter before has only added a line break, so the list can still be taken and
        // the dialog closes.
        QTest::keyClick(&shown.text(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!shown.dialog.isVisible());
        QCOMPARE(shown.dialog.result(), int(QDialog::Accepted));
    }

    // "Запази списъка…" writes the box as UTF-8 text with Windows' line ends, which the dialog
    // reads back as it was; the window learns of the file, so that no PDF is saved over it.
    void saves_the_typed_list_as_utf8_text() {
        // Made before the dialog, so that the Documents folder is in place when the first file
        // dialog asks for its starting folder.
        const DocumentsFolder documents;
        TempDir dir;
        ShownDialog shown("Иван Петров\nЁла");
        QStringList used;
        QObject::connect(&shown.dialog, &ClassListDialog::file_read,
                         [&used](const QString& file) { used << file; });
        const QString path = QString::fromStdString((dir / "клас.txt").string());
        shown.dialogs.answer_file(path);
        QTest::mouseClick(shown.dialog.findChild<QPushButton*>("class_list_save"), Qt::LeftButton);
        // Read straight after the click with no waiting: saving, unlike loading, is over when the
        // click returns. No line break is added after the last name.
        QCOMPARE(read_bytes(dir / "клас.txt"), "Иван Петров\r\nЁла");
        QCOMPARE(shown.dialogs.file_dialogs.at(0).kind, FileDialogShown::Save);
        QCOMPARE(shown.dialogs.file_dialogs.at(0).request.filters,
                 QStringList{"Текстови файлове (*.txt)"});
        // Saving sends the same file_read signal as loading, here once, before the list is loaded
        // back.
        QCOMPARE(used, QStringList{path});
        // Emptied first, so that the text checked below can only have come from the file.
        shown.text().clear();
        shown.dialogs.answer_file(path);
        QTest::mouseClick(shown.dialog.findChild<QPushButton*>("class_list_load"), Qt::LeftButton);
        QTRY_COMPARE(shown.text().toPlainText(), "Иван Петров\nЁла");
        QVERIFY(shown.dialogs.script_used_up());
        // The first file dialog opens in the Documents folder, the next where the list went.
        QCOMPARE(shown.dialogs.file_dialogs.at(0).request.folder, documents.path());
        QCOMPARE(shown.dialogs.file_dialogs.at(1).request.folder,
                 QString::fromStdString(dir.path().string()));
    }

    // Where there is no Documents folder, the dialog opens in the home folder, never in the
    // working folder.
    void without_documents_the_dialog_opens_at_home() {
        // `false` sets the test up without a Documents folder.
        const DocumentsFolder documents(false);
        ShownDialog shown;
        shown.dialogs.answer_cancel();
        QTest::mouseClick(shown.dialog.findChild<QPushButton*>("class_list_load"), Qt::LeftButton);
        QCOMPARE(shown.dialogs.file_dialogs.at(0).request.folder, QDir::homePath());
        // If the home and working folders were the same, the check above could not tell which of
        // them the dialog had used.
        QVERIFY(QDir::homePath() != QDir::currentPath());
    }

    void cancelling_the_file_dialog_changes_nothing() {
        ShownDialog shown("Иван");
        shown.dialogs.answer_cancel();
        QTest::mouseClick(shown.dialog.findChild<QPushButton*>("class_list_load"), Qt::LeftButton);
        QCOMPARE(shown.text().toPlainText(), "Иван");
        // Cancelling is not an error, so no message box may follow it.
        QVERIFY(shown.dialogs.boxes.empty());
    }
};

// Makes the QApplication that widgets need before any test runs. The .moc file is included below
// because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(ClassListDialogTest)
#include "class_list_dialog_test.moc"
