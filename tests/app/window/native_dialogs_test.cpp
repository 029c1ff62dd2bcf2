// The program's real dialogs: Qt's message boxes and Qt's own file dialog, with Qt's texts in
// Bulgarian and the folder they open in.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "app/window/bulgarian_texts.hpp"
#include "app/window/native_dialogs.hpp"
#include "support/temp_dir.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

// Runs `look` on the modal dialog that the next call opens, once it is up.
void when_a_dialog_opens(std::function<void(QWidget&)> look) {
    // The zero timer fires from the next event loop to run, normally the modal loop of the dialog
    // itself, so this call has to come before the one that opens the dialog. The lambda keeps its
    // own copy of `look`, but the variables `look` captures by reference must live until the
    // dialog has closed.
    QTimer::singleShot(0, [look] {
        QWidget* dialog = nullptr;
        if (!QTest::qWaitFor([&dialog] {
                dialog = QApplication::activeModalWidget();
                return dialog != nullptr;
            })) {
            // Ends the whole test program, so `look` never has to deal with a null dialog.
            qFatal("no dialog opened");
        }
        look(*dialog);
    });
}

// The texts of the push buttons of `dialog`'s button box, without their mnemonics.
QStringList button_texts(QWidget& dialog) {
    QStringList texts;
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) {
        texts << button->text().remove(u'&');
    }
    // The order of buttons in a box follows the platform's layout. Sorting makes the result the
    // same everywhere, so expected lists are written in code point order: "Запази…", "Не
    // запазвай", "Отказ".
    texts.sort();
    return texts;
}

// Compares whole texts without mnemonics, so "&Да" is found as "Да". The button still belongs to
// the dialog, and the reference is good only as long as the dialog lives.
QPushButton& button_named(QWidget& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) {
        if (button->text().remove(u'&') == text) {
            return *static_cast<QPushButton*>(button);
        }
    }
    // qFatal does not return, so no value is needed here. Stopping the run also avoids a modal
    // dialog that nobody is left to close.
    qFatal("no button %s", qPrintable(text));
}

QString qt(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace

// Most tests follow one order: queue a look with when_a_dialog_opens, then call a NativeDialogs
// method, which blocks in the dialog's modal loop while the look copies out what it sees and
// closes the dialog. The copies are mostly compared after the call has returned, because a failed
// QCOMPARE inside the lambda leaves only the lambda.
class NativeDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this once before the other tests, so the Bulgarian texts are in place before
    // any dialog is built.
    void initTestCase() { use_bulgarian_texts(*QApplication::instance()); }

    // Qt Test pairs a `_data` function with the test of the same name and runs that test once for
    // each row.
    void question_box_answers_with_da_and_ne_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Да") << "Да" << true;
        QTest::newRow("Не") << "Не" << false;
    }

    void question_box_answers_with_da_and_ne() {
        QFETCH(QString, answer);
        QFETCH(bool, yes);
        QStringList buttons;
        // Capturing by reference works because ask_yes_no returns only after the box has closed,
        // which is after this lambda has clicked.
        when_a_dialog_opens([&](QWidget& box) {
            // Read before the click, which closes the box.
            buttons = button_texts(box);
            button_named(box, answer).click();
        });
        NativeDialogs dialogs;
        QCOMPARE(dialogs.ask_yes_no(nullptr, "Предупреждение", "Да продължа ли?"), yes);
        QCOMPARE(buttons, (QStringList{"Да", "Не"}));
    }

    void save_first_question_defaults_to_cancel_data() {
        QTest::addColumn<QString>("press");  // a button's text, or a key
        // The choice travels as an int, which Qt Test can store in a column and print on a
        // mismatch without further declarations.
        QTest::addColumn<int>("choice");
        // A stray Enter must neither save nor throw the changes away.
        QTest::newRow("Enter") << "Enter" << int(SaveChoice::Cancel);
        QTest::newRow("Esc") << "Esc" << int(SaveChoice::Cancel);
        QTest::newRow("Запази…") << "Запази…" << int(SaveChoice::Save);
        QTest::newRow("Не запазвай") << "Не запазвай" << int(SaveChoice::Discard);
    }

    void save_first_question_defaults_to_cancel() {
        QFETCH(QString, press);
        QFETCH(int, choice);
        QStringList buttons;
        QString default_button;
        when_a_dialog_opens([&](QWidget& box) {
            buttons = button_texts(box);
            // Taken before any key or click, while the box is still open.
            default_button = static_cast<QMessageBox&>(box).defaultButton()->text().remove(u'&');
            // These two values stand for keys; any other value, such as "Запази…", is the text of
            // a button to click.
            if (press == "Enter" || press == "Esc") {
                // The key goes to the box and not to one of its buttons, so this tries the
                // dialog's own handling of Return and Escape.
                QTest::keyClick(&box, press == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
            } else {
                button_named(box, press).click();
            }
        });
        NativeDialogs dialogs;
        QCOMPARE(int(dialogs.ask_save_first(nullptr, "Незапазени промени", "Да ги запазя ли?")),
                 choice);
        QCOMPARE(buttons, (QStringList{"Запази…", "Не запазвай", "Отказ"}));
        QCOMPARE(default_button, "Отказ");
    }

    void message_boxes_have_one_bulgarian_button() {
        QStringList buttons;
        when_a_dialog_opens([&](QWidget& box) {
            buttons = button_texts(box);
            // Closes the box without naming its button, so a wrong text shows up in the comparison
            // below and not as a fatal "no button".
            static_cast<QDialog&>(box).accept();
        });
        NativeDialogs().information(nullptr, "Готово", "Шаблонът е запазен успешно.");
        QCOMPARE(buttons, QStringList{"Добре"});
    }

    void save_dialog_speaks_bulgarian_and_opens_in_the_folder() {
        TempDir dir;
        QStringList buttons;
        QStringList labels;
        QString folder;
        QString name;
        when_a_dialog_opens([&](QWidget& dialog) {
            buttons = button_texts(dialog);
            for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                // Label texts keep their mnemonics, unlike those from button_texts, which is why
                // "Име на &файла:" is expected with its ampersand.
                labels << label->text();
            }
            auto& file_dialog = static_cast<QFileDialog&>(dialog);
            folder = file_dialog.directory().absolutePath();
            // value(0) gives an empty string when nothing is selected, so a missing name fails the
            // comparison below and does not crash here.
            name = file_dialog.selectedFiles().value(0);
            // Rejecting gives up the choice, and save_file_name then returns an empty string.
            file_dialog.reject();
        });
        NativeDialogs dialogs;
        const QString chosen = dialogs.save_file_name(nullptr, {"Запази шаблон като…",
                                                                "json",
                                                                "kvilo_template.json",
                                                                {"JSON шаблони (*.json)"},
                                                                qt(dir.path())});
        QVERIFY(chosen.isEmpty());
        QCOMPARE(folder, qt(dir.path()));
        // The name is proposed without a folder; the dialog reports it joined to the folder it
        // opened in.
        QCOMPARE(name, qt(dir / "kvilo_template.json"));
        QCOMPARE(buttons, (QStringList{"Запазване", "Отказ"}));
        for (const char* label : {"Преглед на:", "Име на &файла:", "Файлове от тип:"}) {
            QVERIFY2(labels.contains(label), qPrintable(labels.join(", ")));
        }
    }

    // Every column of the file list shows its values whole: the dates are not cut.
    void file_list_columns_show_their_values_whole() {
        TempDir dir;
        // The only entry in the folder, and one that passes the PDF filter, so the list must end
        // up with exactly one row.
        write_bytes(dir / "лист.pdf", "%PDF");
        QStringList cut;
        when_a_dialog_opens([&](QWidget& dialog) {
            // "treeView" is the object name of the detailed list inside Qt's own file dialog.
            auto* list = dialog.findChild<QTreeView*>("treeView");
            QVERIFY(list != nullptr);
            // The file model reads the folder in the background, so the row arrives only after
            // some events have been processed.
            QVERIFY(QTest::qWaitFor(
                [list] { return list->model()->rowCount(list->rootIndex()) == 1; }));
            // Leaves time for the column widths to settle after the row has come in.
            QTest::qWait(50);
            const QFontMetrics metrics(list->font());
            const QModelIndex file = list->model()->index(0, 0, list->rootIndex());
            for (int column = 0; column < list->header()->count(); ++column) {
                const QString value = file.siblingAtColumn(column).data().toString();
                // A cell needs some margin besides its text, so an equal width counts as cut: a
                // value 100 pixels wide fails in a column of 100 and passes in one of 101.
                if (list->columnWidth(column) <= metrics.horizontalAdvance(value)) {
                    cut << value;
                }
            }
            static_cast<QDialog&>(dialog).reject();
        });
        NativeDialogs dialogs;
        dialogs.save_file_name(
            nullptr,
            {"Запази PDF като…", "pdf", "лист.pdf", {"PDF файлове (*.pdf)"}, qt(dir.path())});
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    }

    // The type column names a folder in Bulgarian, like the rest of the dialog.
    void file_list_names_a_folder_in_bulgarian() {
        TempDir dir;
        // Folders stay in the list whatever the name filter, so "клас" is the single row although
        // only PDF files are asked for.
        std::filesystem::create_directory(dir / "клас");
        QString kind;
        when_a_dialog_opens([&](QWidget& dialog) {
            auto* list = dialog.findChild<QTreeView*>("treeView");
            QVERIFY(list != nullptr);
            QVERIFY(QTest::qWaitFor(
                [list] { return list->model()->rowCount(list->rootIndex()) == 1; }));
            const QModelIndex folder = list->model()->index(0, 0, list->rootIndex());
            // The columns are name, size, type and date, so with four of them the type is at 4 - 2
            // = 2.
            const int type_column = list->header()->count() - 2;
            // Makes sure of the column by its heading before its value is read.
            QCOMPARE(list->model()->headerData(type_column, Qt::Horizontal).toString(), "Тип");
            kind = folder.siblingAtColumn(type_column).data().toString();
            static_cast<QDialog&>(dialog).reject();
        });
        NativeDialogs().save_file_name(
            nullptr,
            {"Запази PDF като…", "pdf", "лист.pdf", {"PDF файлове (*.pdf)"}, qt(dir.path())});
        QCOMPARE(kind, "Папка");
    }

    // The print dialog speaks Bulgarian where Qt's catalogue does not, on both its tabs, and no
    // two of its buttons share an Alt key.
    void the_print_dialog_is_bulgarian_with_alt_keys_of_its_own() {
        QPrinter printer;
        QStringList texts;
        QStringList titles;
        when_a_dialog_opens([&](QWidget& dialog) {
            for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                // The search covers both tabs, but the buttons of the closed tab count as hidden
                // within the dialog. Radio buttons are therefore taken even when hidden, while
                // other hidden buttons are left out.
                if (button->isVisibleTo(&dialog) || button->inherits("QRadioButton")) {
                    texts << button->text();
                }
            }
            for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
                titles << group->title();
            }
            static_cast<QDialog&>(dialog).reject();
        });
        NativeDialogs().print_setup(nullptr, printer, 17);
        // These two checks also keep the loops below from passing on empty lists.
        QVERIFY(texts.contains("По дългата страна"));
        QVERIFY(titles.contains("Двустранен печат"));
        for (const QString& title : titles) {
            // Three Latin letters in a row are taken as a sign of untranslated English; shorter
            // pieces such as "A4" or "mm" may stay.
            QVERIFY2(!title.contains(QRegularExpression("[A-Za-z]{3}")), qPrintable(title));
        }
        // Maps each Alt key to the first text that claimed it, so that a clash can name both
        // texts.
        QHash<QChar, QString> keys;
        for (const QString& text : texts) {
            QVERIFY2(!text.contains(QRegularExpression("[A-Za-z]{3}")), qPrintable(text));
            if (!text.contains(u'&')) {
                continue;
            }
            // A double "&&" shows a plain ampersand and sets no Alt key, so the pairs are taken
            // out first. "A && B" then has no ampersand left, gives -1 and is skipped. replace()
            // changes its string, hence the copy.
            const qsizetype at = QString(text).replace("&&", "").indexOf(u'&');
            if (at < 0 || at + 1 >= text.size()) {
                continue;
            }
            // Alt keys do not depend on case, so "&П" and "&п" would clash.
            const QChar key = text[at + 1].toLower();
            QVERIFY2(!keys.contains(key), qPrintable(keys.value(key) + " / " + text));
            keys.insert(key, text);
        }
    }

    void open_dialog_opens_in_the_folder() {
        TempDir dir;
        QString folder;
        when_a_dialog_opens([&](QWidget& dialog) {
            folder = static_cast<QFileDialog&>(dialog).directory().absolutePath();
            static_cast<QDialog&>(dialog).reject();
        });
        NativeDialogs dialogs;
        QVERIFY(dialogs
                    .open_file_name(
                        nullptr,
                        {"Зареди JSON шаблон", {}, {}, {"JSON шаблони (*.json)"}, qt(dir.path())})
                    .isEmpty());
        QCOMPARE(folder, qt(dir.path()));
    }

    void replacing_a_file_is_asked_in_bulgarian() {
        TempDir dir;
        write_bytes(dir / "old.json", "{}");
        QString question;
        QStringList buttons;
        when_a_dialog_opens([&](QWidget& dialog) {
            auto& file_dialog = static_cast<QFileDialog&>(dialog);
            // A full path also moves the dialog into the temporary folder, as the request below
            // names no folder. Choosing a file that exists is what makes accept() ask.
            file_dialog.selectFile(qt(dir / "old.json"));
            // The question about the existing file comes up over the dialog.
            when_a_dialog_opens([&](QWidget& box) {
                question = static_cast<QMessageBox&>(box).text();
                buttons = button_texts(box);
                // Refusing the replacement leaves the file dialog open behind the question.
                button_named(box, "Не").click();
            });
            // accept() blocks in the question's own modal loop, so the inner look has to be queued
            // before it. When that look runs, the active modal widget is the question and no
            // longer the file dialog.
            static_cast<QDialog&>(file_dialog).accept();
            // The file dialog is still open after "Не" and would keep save_file_name waiting. With
            // the dialog as its context, the queued reject is dropped if the dialog has already
            // gone.
            QTimer::singleShot(0, &file_dialog, &QFileDialog::reject);
        });
        NativeDialogs dialogs;
        QVERIFY(
            dialogs.save_file_name(nullptr, {"Запази шаблон като…", "json", {}, {}, {}}).isEmpty());
        // Only the file's name appears in the question, without its folder.
        QCOMPARE(question, "old.json вече съществува.\nИскате ли да го замените?");
        QCOMPARE(buttons, (QStringList{"Да", "Не"}));
    }
};

QTEST_MAIN(NativeDialogsTest)
#include "native_dialogs_test.moc"
