// The window itself: its frame, title area, tabs, menu, help and about boxes, and the keyboard.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QtTest>

#include "support/temp_dir.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "test_window.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

// Compared whole with the help box, line breaks included, so a change to the window's wording has
// to be made here too.
const QString HELP =
    "Генериране:\n"
    "1) Избери Ниво 1 / Ниво 2 / И двете.\n"
    "2) По желание отметни “Ключ”.\n"
    "3) Натисни “Генерирай PDF” и избери къде да се запази.\n"
    "\n"
    "Редактор/Шаблони:\n"
    "• Можеш да променяш думите и изреченията през JSON.\n"
    "• Зареди шаблон (JSON), промени го, Валидирай, после Приложи.\n"
    "\n"
    "Чести проблеми:\n"
    "• Permission denied → PDF-ът е отворен. Затвори го и генерирай пак.\n"
    "• Липсва шрифт → добави DejaVuSans.ttf и DejaVuSans-Bold.ttf до програмата.\n";

// Expected in two tests: opening the box through its menu entry and reaching it with the keyboard
// alone.
const QString ABOUT =
    "КВИЛО (2. клас) — Генератор на упражнения (PDF)\n"
    "• Нива: 1 / 2 / и двете\n"
    "• Кръстословица • Подреди думи • Попълване • Ед./мн. число • Правопис\n"
    "• Глагол: препис+подчертаване, избор, образуване, противоположни, текст\n"
    "• Редактор на шаблони (JSON) вътре в програмата\n";

// The two literals join into one line, so the space that ends the first is part of the expected
// text.
const QString UNSAVED_EDITS =
    "Имаш промени в шаблона, които не са приложени или записани. Да "
    "затворя ли програмата?";

// fromStdString reads the bytes as UTF-8.
QString qt(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Callers index into the returned menu, so a wrong menu bar ends the run here. QVERIFY cannot
// serve: on failure it returns without a value, and this function must return a reference.
QMenu& help_menu(App& window) {
    const auto menus = window.menuBar()->actions();
    if (menus.size() != 1 || menus[0]->menu() == nullptr) {
        qFatal("the menu bar should hold one menu");
    }
    return *menus[0]->menu();
}

// Presses Tab until focus comes back round, and names every widget it reached.
QSet<QString> reached_by_tab(QWidget& start) {
    // A name goes in before Tab is pressed, so the start widget counts as reached. The window must
    // be active, as focusWidget() is null when nothing in the application has focus. The 40 steps
    // bound the walk if focus never comes back to the start, for instance when a widget keeps Tab
    // for itself.
    QSet<QString> reached;
    start.setFocus();
    QWidget* focus = &start;
    for (int step = 0; step < 40; ++step) {
        reached.insert(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        if (focus == &start) {
            break;
        }
    }
    return reached;
}

}  // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the table for the test of
// the same name, which then runs once per row. Each test makes its own TestWindow, so no edits,
// answers or recorded boxes pass from one to the next.
class AppTest : public QObject {
    Q_OBJECT

  private slots:
    void opens_with_title_size_tabs_and_ready_status() {
        TestWindow t;
        QCOMPARE(t.window.windowTitle(), "КВИЛО (2. клас) — Генератор на упражнения (PDF)");
        QCOMPARE(t.window.size(), QSize(1180, 760));
        QCOMPARE(t.window.minimumSize(), QSize(860, 600));
        QCOMPARE(t.find<QLabel>("title").text(), "Генератор за упражнения по КВИЛО (2. клас)");
        QCOMPARE(t.find<QLabel>("description").text(),
                 "Генерира PDF страници по зададен шаблон. В таб „Редактор/Шаблони“ можеш да "
                 "редактираш упражненията без да пипаш кода.");
        auto& nb = t.find<QTabWidget>("nb");
        QCOMPARE(nb.count(), 2);
        QCOMPARE(nb.tabText(0), "Генериране");
        QCOMPARE(nb.tabText(1), "Редактор/Шаблони");
        QCOMPARE(nb.currentWidget()->objectName(), "tab_gen");
        QCOMPARE(t.status(), "Готов/а.");
        // The status label must sit inside the generation tab, not merely somewhere in the window.
        QVERIFY(t.find<QFrame>("tab_gen").isAncestorOf(&t.find<QLabel>("status")));
    }

    // No setting is touched before generating, so the recorded request shows the defaults
    // themselves: both levels, with the key, seed 42.
    void starts_with_the_built_in_template_and_default_settings() {
        TestWindow t;
        QCOMPARE(t.editor_text(), QString::fromStdString(template_json_text(DEFAULT_TEMPLATE())));
        t.generate_into("/tmp/out.pdf");
        QCOMPARE(t.generations.size(), 1u);
        QVERIFY(t.generations[0].tpl == DEFAULT_TEMPLATE());
        QCOMPARE(t.generations[0].level, "both");
        QCOMPARE(t.generations[0].include_key, true);
        QCOMPARE(t.generations[0].seed, 42);
    }

    void menu_holds_help_a_separator_and_about() {
        TestWindow t;
        QMenu& menu = help_menu(t.window);
        // Alt+П opens it.
        QCOMPARE(menu.title(), "&Помощ");
        const auto entries = menu.actions();
        // The separator counts as an action, which puts the about entry at index 2. The tests that
        // trigger entries by index rely on this order.
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0]->text(), "Помощ");
        QVERIFY(entries[1]->isSeparator());
        QCOMPARE(entries[2]->text(), "За програмата");
    }

    // Three ways to the same box; the row's name shows in the report which of them failed.
    void help_box_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu entry") << "menu";
        QTest::newRow("help button") << "button";
        QTest::newRow("F1 key") << "F1";
    }

    void help_box() {
        QFETCH(QString, how);
        TestWindow t;
        if (how == "menu") {
            help_menu(t.window).actions()[0]->trigger();
        } else if (how == "button") {
            t.click("help_btn");
        } else {
            // A window shortcut needs an active window. F1 is sent to a text field to show that it
            // works while the teacher is typing.
            t.activate();
            QTest::keyClick(&t.find<QLineEdit>("seed_entry"), Qt::Key_F1);
        }
        QCOMPARE(t.dialogs.boxes, (std::vector<ShownBox>{{ShownBox::Information, "Помощ", HELP}}));
        // Opening help must leave the status line alone.
        QCOMPARE(t.status(), "Готов/а.");
    }

    void about_box() {
        TestWindow t;
        help_menu(t.window).actions()[2]->trigger();
        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{{ShownBox::Information, "За програмата", ABOUT}}));
    }

    void keyboard_reaches_every_control() {
        TestWindow t;
        t.activate();
        auto& tabs = *t.find<QTabWidget>("nb").tabBar();

        // Of the levels only level_both is expected here, since it is the default choice and Tab
        // lands on the chosen button. The check is that each name is reached; the order is not
        // tested.
        const QSet<QString> on_generation_tab = reached_by_tab(tabs);
        for (const char* name : {"level_both", "key_check", "seed_entry", "variants_spin",
                                 "names_btn", "gen_btn", "help_btn"}) {
            QVERIFY2(on_generation_tab.contains(name), name);
        }
        // The level buttons are one group: Tab reaches it, Space and the arrow keys choose.
        auto& level_1 = t.find<QRadioButton>("level_1");
        // Focus alone does not choose the level, so Space must check it.
        level_1.setFocus();
        QTest::keyClick(&level_1, Qt::Key_Space);
        QVERIFY(level_1.isChecked());
        // An arrow key moves the focus along with the choice, so each press goes to whatever has
        // focus now: from level_1 to level_2, then to level_both.
        for (const char* next : {"level_2", "level_both"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QVERIFY2(t.find<QRadioButton>(next).isChecked(), next);
        }

        // Tab into the group lands on the chosen level, wherever the choice is.
        for (const char* chosen : {"level_both", "level_1"}) {
            t.find<QRadioButton>(chosen).setChecked(true);
            tabs.setFocus();
            QTest::keyClick(&tabs, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), chosen);
        }

        tabs.setFocus();
        // Right on the tab bar switches to the editor tab, so the second walk starts from the same
        // bar but meets the other tab's controls.
        QTest::keyClick(&tabs, Qt::Key_Right);
        QCOMPARE(t.find<QTabWidget>("nb").currentWidget()->objectName(), "tab_ed");
        const QSet<QString> on_editor_tab = reached_by_tab(tabs);
        for (const char* name :
             {"btn_load", "btn_save", "btn_validate", "btn_apply", "btn_reset", "editor"}) {
            QVERIFY2(on_editor_tab.contains(name), name);
        }
    }

    void help_menu_opens_from_the_keyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        // Qt gives a letter key the code of its capital, while the text is what the press types,
        // here the small letter. F10 types nothing. The columns are plain ints and are cast back
        // in the test.
        QTest::newRow("Alt+П") << int(u'П') << "п" << int(Qt::AltModifier);
        QTest::newRow("F10") << int(Qt::Key_F10) << "" << int(Qt::NoModifier);
    }

    void help_menu_opens_from_the_keyboard() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        TestWindow t;
        t.activate();
        // sendKeyEvent takes the key's text as an argument, which keyClick does not, and the
        // Cyrillic letter needs it.
        QTest::sendKeyEvent(QTest::Click, &t.find<QLineEdit>("seed_entry"), Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QMenu& menu = help_menu(t.window);
        // The menu may open only after events are processed, so this waits for it before sending
        // it keys.
        QTRY_VERIFY(menu.isVisible());
        // Up goes round to the last entry.
        QTest::keyClick(&menu, Qt::Key_Up);
        QTest::keyClick(&menu, Qt::Key_Return);
        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{{ShownBox::Information, "За програмата", ABOUT}}));
    }

    // The title of the box that appears tells which button was pressed. The rows cover both Return
    // and the keypad's Enter, which are different keys in Qt.
    void enter_presses_the_focused_button_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("box_title");
        QTest::newRow("generate, Return") << "gen_btn" << int(Qt::Key_Return) << "Готово";
        QTest::newRow("help, keypad Enter") << "help_btn" << int(Qt::Key_Enter) << "Помощ";
        QTest::newRow("validate, Return") << "btn_validate" << int(Qt::Key_Return) << "Валидиране";
    }

    void enter_presses_the_focused_button() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, box_title);
        TestWindow t;
        t.activate();
        auto& target = t.find<QPushButton>(button.toUtf8());
        // A button on a hidden tab cannot take the focus, and btn_validate is on the editor tab.
        t.show_tab_of(target);
        target.setFocus();
        // Only generating asks for a file. An answer queued for the other buttons would be left
        // over and fail the script_used_up() check at the end.
        if (button == "gen_btn") {
            t.dialogs.answer_file("/tmp/out.pdf");
        }
        QTest::keyClick(&target, Qt::Key(key));
        // A failed wait returns from the test, so the box below is read only when there is one.
        QTRY_COMPARE(t.dialogs.boxes.size(), 1u);
        QCOMPARE(t.dialogs.boxes[0].title, box_title);
        QVERIFY(t.dialogs.script_used_up());
    }

    void enter_in_the_seed_field_generates() {
        TestWindow t;
        auto& seed = t.find<QLineEdit>("seed_entry");
        // The spaces around the number must be ignored: " 7 " gives seed 7.
        seed.setText(" 7 ");
        t.dialogs.answer_file("/tmp/out.pdf");
        QTest::keyClick(&seed, Qt::Key_Return);
        // Exactly one generation: Return in the field must not start a second one through a
        // button.
        QCOMPARE(t.generations.size(), 1u);
        QCOMPARE(t.generations[0].seed, 7);
        QCOMPARE(t.status(), "Готово ✅ (17 стр.)");
    }

    void shortcuts_work_on_the_editor_tab_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<int>("file_dialog");  // none for the find bar
        QTest::newRow("Ctrl+S saves")
            << QKeySequence(Qt::CTRL | Qt::Key_S) << int(FileDialogShown::Save);
        QTest::newRow("Ctrl+O loads")
            << QKeySequence(Qt::CTRL | Qt::Key_O) << int(FileDialogShown::Open);
        QTest::newRow("Ctrl+F finds") << QKeySequence(Qt::CTRL | Qt::Key_F) << -1;
    }

    void shortcuts_work_on_the_editor_tab() {
        QFETCH(QKeySequence, keys);
        QFETCH(int, file_dialog);
        TestWindow t;
        t.activate();
        auto& seed = t.find<QLineEdit>("seed_entry");
        // The keys go to a field on the generation tab, so the shortcut has to work from there and
        // bring up the editor tab as well.
        seed.setFocus();
        if (file_dialog >= 0) {
            // A cancelled dialog is enough, as the test needs only its kind.
            t.dialogs.answer_cancel();
        }
        QTest::keySequence(&seed, keys);
        QCOMPARE(t.find<QTabWidget>("nb").currentWidget()->objectName(), "tab_ed");
        if (file_dialog < 0) {
            QVERIFY(t.dialogs.file_dialogs.empty());
            QVERIFY(t.find<QWidget>("find_bar").isVisible());
            QCOMPARE(QApplication::focusWidget()->objectName(), "find_field");
        } else {
            QCOMPARE(t.dialogs.file_dialogs.size(), 1u);
            QCOMPARE(int(t.dialogs.file_dialogs[0].kind), file_dialog);
        }
        QVERIFY(t.dialogs.script_used_up());
    }

    void closing_asks_only_about_edits_neither_applied_nor_saved_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("asked");
        QTest::newRow("untouched") << QStringList{} << false;
        QTest::newRow("typed") << QStringList{"type"} << true;
        QTest::newRow("typed, applied") << QStringList{"type", "apply"} << false;
        QTest::newRow("typed, saved") << QStringList{"type", "save"} << false;
        QTest::newRow("typed, undone") << QStringList{"type", "undo"} << false;
        QTest::newRow("typed, restored") << QStringList{"type", "restore"} << false;
        // Undoing the restore brings the typed text back, so the question is due again.
        QTest::newRow("typed, restored, undone") << QStringList{"type", "restore", "undo"} << true;
        QTest::newRow("applied, typed") << QStringList{"apply", "type"} << true;
    }

    void closing_asks_only_about_edits_neither_applied_nor_saved() {
        QFETCH(QStringList, steps);
        QFETCH(bool, asked);
        TempDir dir;
        TestWindow t;
        auto& editor = t.find<QPlainTextEdit>("editor");
        for (const QString& step : steps) {
            if (step == "type") {
                // One space is enough to count as an edit, even where it leaves the JSON's meaning
                // unchanged.
                QTest::keyClicks(&editor, " ");
            } else if (step == "undo") {
                QTest::keySequence(&editor, QKeySequence::Undo);
            } else if (step == "save") {
                t.dialogs.answer_file(qt(dir / "t.json"));
                t.click("btn_save");
            } else {
                // Any step not named above lands here, and all but "apply" press btn_reset, so a
                // new step name needs its own branch.
                t.click(step == "apply" ? "btn_apply" : "btn_reset");
            }
        }
        // Counted after the steps, because saving, for one, opens a file dialog of its own.
        const auto files_before = t.dialogs.file_dialogs.size();
        const auto boxes_before = t.dialogs.boxes.size();
        const ShownBox question{ShownBox::Question, "Незапазени промени", UNSAVED_EDITS};
        // Closing is tried twice when a question is due: "no" must keep the window open, and the
        // "yes" queued last serves the close below. That makes two more boxes, against none when
        // nothing is asked.
        if (asked) {
            t.dialogs.answer_yes_no(false);
            QVERIFY(!t.window.close());
            QVERIFY(t.window.isVisible());
            QCOMPARE(t.dialogs.boxes.back(), question);
            t.dialogs.answer_yes_no(true);
        }
        QVERIFY(t.window.close());
        QCOMPARE(t.dialogs.boxes.size(), boxes_before + (asked ? 2 : 0));
        // Nothing is written at exit.
        QCOMPARE(t.dialogs.file_dialogs.size(), files_before);
        QVERIFY(t.dialogs.script_used_up());
    }

    void dialogs_open_in_the_folder_last_used_for_their_kind() {
        TempDir templates;
        TempDir pdfs;
        TestWindow t;
        // Saving and loading templates share one remembered folder, and PDFs have another. The
        // last save comes after the PDF dialogs to show that they did not change the templates'
        // folder.
        t.dialogs.answer_file(qt(templates / "t.json"));
        t.click("btn_save");
        t.dialogs.answer_cancel();
        t.click("btn_load");
        t.generate_into(qt(pdfs / "w.pdf"));
        t.dialogs.answer_cancel();
        t.click("gen_btn");
        t.dialogs.answer_cancel();
        t.click("btn_save");

        QStringList folders;
        // The folder is recorded for cancelled dialogs too, so five dialogs give five entries.
        for (const FileDialogShown& shown : t.dialogs.file_dialogs) {
            folders << shown.request.folder;
        }
        // The first dialog of each kind opens in the working folder.
        QCOMPARE(folders, (QStringList{"", qt(templates.path()), "", qt(pdfs.path()),
                                       qt(templates.path())}));
    }
};

// Makes the main function with a QApplication, which widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(AppTest)
#include "app_test.moc"
