// The window itself: its frame, title area, tabs, menu, help and about boxes, and the keyboard.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QtTest>

#include "documents_folder.hpp"
#include "support/temp_dir.hpp"
#include "template/builtin_templates.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "test_window.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

// The help's sections: each begins with its title and these lines, and speaks of these choices.
struct HelpSection {
    // Compared with the section's first line as a whole, colon included.
    QString title;
    // These must follow the title directly and in this order. Lines after them are not compared,
    // so the help may grow there without a change here.
    QStringList first_lines;
    // Each must occur somewhere in its section, in any order; an empty list asks for nothing.
    QStringList mentions;
};

// Entry i is checked against section i of the help, and the two counts must agree, so a section
// added, dropped or moved in the help needs the same change here.
const std::vector<HelpSection> HELP_SECTIONS{
    {"Генериране:",
     {"1) Избери Ниво 1 / Ниво 2 / И двете.", "2) По желание отметни “Ключ”.",
      "3) Натисни “Генерирай PDF” и избери къде да се запази."},
     {"„Шаблон:“", "Seed", "PgUp/PgDn, Home/End", "„Брой варианти“", "„Имена…“",
      "„Решени страници“", "„Пести хартия“", "„За двустранен печат“", "„За класната стая“",
      "Ctrl+S", "„Печат…“ (Ctrl+P)"}},
    {"Редактор/Шаблони:",
     {"• Можеш да променяш думите и изреченията през JSON.",
      "• Зареди шаблон (JSON), промени го, Валидирай, после Приложи."},
     {"„Таблици“", "„Вграден шаблон“", "речникът", "„Добави към думите на шаблона“",
      "sentence_marks", "syllables", "capitals", "gender_nouns", "word_pairs", "„headings“"}},
    {"Чести проблеми:",
     {"• „Нямам права да запиша PDF файла“ → PDF-ът е отворен в друга програма. Затвори го и "
      "генерирай пак.",
      "• Липсва шрифт → добави DejaVuSans.ttf и DejaVuSans-Bold.ttf до програмата."},
     {}},
};

// Cuts the help at its blank lines into sections and each section at its line ends. A blank line
// inside a section would therefore count as the start of a new one and fail the count of sections.
void expect_help(const QString& help) {
    QVERIFY(help.endsWith(u'\n'));
    // The final newline goes first, or the last section would end with an extra empty line.
    const QStringList sections = help.chopped(1).split("\n\n");
    QCOMPARE(sections.size(), qsizetype(HELP_SECTIONS.size()));
    for (std::size_t i = 0; i < HELP_SECTIONS.size(); ++i) {
        const HelpSection& expected = HELP_SECTIONS[i];
        const QStringList lines = sections[qsizetype(i)].split(u'\n');
        QCOMPARE(lines.first(), expected.title);
        // Skips the title and takes as many lines as are expected. A section that is too short
        // gives a shorter list, which fails the comparison instead of reading past the end.
        QCOMPARE(lines.mid(1, expected.first_lines.size()), expected.first_lines);
        for (const QString& mention : expected.mentions) {
            // The mention is the failure message, because the row alone would not say which of the
            // many words is absent.
            QVERIFY2(sections[qsizetype(i)].contains(mention), qPrintable(mention));
        }
    }
}

// Compared whole with the text of the box. KVILO_VERSION has to be a string literal, since it is
// joined to its neighbours when the file is compiled.
const QString ABOUT =
    "КВИЛО (2. клас) — Генератор на упражнения (PDF)\n"
    "Версия " KVILO_VERSION
    "\n"
    "• Нива: 1 / 2 / и двете\n"
    "• Кръстословица • Подреди думи • Попълване • Ед./мн. число • Правопис\n"
    "• Глагол: препис+подчертаване, избор, образуване, противоположни, текст\n"
    "• Редактор на шаблони (JSON) вътре в програмата\n";

// The closing question word for word; the test that uses it compares the whole box, title and
// button text included.
const QString UNSAVED_EDITS =
    "Имаш промени в шаблона, които не са приложени или записани. Да ги запазя ли, преди да "
    "затворя програмата?";

// Reads the path's narrow string as UTF-8, which is what fromStdString expects.
QString qt(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Stops the whole program when the menu bar has another shape, since a reference must be returned.
// Callers pick entries by position: 0 is the help, 1 the separator and 2 the about box.
QMenu& help_menu(App& window) {
    const auto menus = window.menuBar()->actions();
    if (menus.size() != 1 || menus[0]->menu() == nullptr) {
        qFatal("the menu bar should hold one menu");
    }
    return *menus[0]->menu();
}

// Presses Tab until focus comes back round, and names every widget it reached.
QSet<QString> reached_by_tab(QWidget& start) {
    // Holds object names, so widgets without a name all fall together into one empty string.
    QSet<QString> reached;
    start.setFocus();
    QWidget* focus = &start;
    // The limit ends the walk when focus does not come back to the start, for instance because a
    // text editor keeps the Tab key for itself. A tab with more than forty stops would need a
    // higher limit.
    for (int step = 0; step < 40; ++step) {
        // Recorded before the key is pressed, so the starting widget is in the result too.
        reached.insert(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
        // Asks the application where the focus went, which works only while the window is active;
        // callers call activate() first.
        focus = QApplication::focusWidget();
        if (focus == &start) {
            break;
        }
    }
    return reached;
}

// The Alt key of a control's text: the letter after "&", lower-cased; nothing when there is none.
QString mnemonic(QString text) {
    // A doubled ampersand is an escaped one that shows as a plain "&" and gives no Alt key, so it
    // is taken out before the search.
    text.replace("&&", "");
    const qsizetype at = text.indexOf(u'&');
    // For "Г&енериране" the mark is at 1, so the letter at 2 is the answer, "е". An "&" at the
    // very end marks no letter and gives an empty string. Lower case lets letters of different
    // case be compared.
    return at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toLower() : QString();
}

// Every labelled control of `tab` that the keyboard can reach, by the text that names it, with
// the name of the widget it is shown on.
QList<QPair<QString, QString>> labelled_controls(QWidget& tab) {
    QList<QPair<QString, QString>> texts;
    for (QAbstractButton* button : tab.findChildren<QAbstractButton*>()) {
        // isVisibleTo asks whether the button would show if the tab did, so the controls of a tab
        // that lies behind the other are found as well, while those hidden within their own tab
        // are left out.
        if (!button->text().isEmpty() && button->focusPolicy() != Qt::NoFocus &&
            button->isVisibleTo(&tab)) {
            texts.append({button->text(), button->objectName()});
        }
    }
    for (QLabel* label : tab.findChildren<QLabel*>()) {
        // A label has an Alt key only through its buddy, the field that gets the keyboard, so
        // plain captions are passed over and the buddy's name is recorded.
        if (label->buddy() != nullptr && label->isVisibleTo(&tab)) {
            texts.append({label->text(), label->buddy()->objectName()});
        }
    }
    // Finds tab bars nested inside the tab. The window's own bar is no child of its pages, so its
    // letters do not turn up here and the caller adds them by itself.
    for (QTabBar* bar : tab.findChildren<QTabBar*>()) {
        for (int i = 0; i < bar->count(); ++i) {
            texts.append({bar->tabText(i), bar->objectName()});
        }
    }
    return texts;
}

// The window's output with a preview that shows the built-in worksheet whatever the settings.
WorksheetOutput built_in_output() {
    WorksheetOutput output = WorksheetOutput::real();
    output.render = [](const WorksheetSettings&, int, std::shared_ptr<const ClassSetOutline>,
                       std::stop_token) { return built_in_preview(); };
    return output;
}

// The widget named `name` of the active window, on its tab, with the keyboard.
QWidget& focused(TestWindow& t, const QString& name) {
    t.activate();
    // The bytes made by toUtf8 live until the end of this statement, which is long enough for the
    // search by name.
    auto& target = t.find<QWidget>(name.toUtf8());
    // Must come before setFocus: a widget on a page that is not shown cannot take the keyboard
    // yet.
    t.show_tab_of(target);
    target.setFocus();
    return target;
}

}  // namespace

// Qt Test finds the tests through the meta-object, so they must stay private slots. A slot whose
// name ends in _data fills the table for the slot of the same name, which then runs once for each
// row. Every test makes its own window, so none relies on what another one left behind.
class AppTest : public QObject {
    Q_OBJECT

  private slots:
    void opens_with_title_size_tabs_and_ready_status() {
        TestWindow t;
        QCOMPARE(t.window.windowTitle(), "КВИЛО (2. клас) — Генератор на упражнения (PDF)");
        QCOMPARE(t.window.size(), QSize(1180, 760));
        QCOMPARE(t.window.minimumSize(), QSize(860, 520));
        QCOMPARE(t.find<QLabel>("title").text(), "Генератор за упражнения по КВИЛО (2. клас)");
        QCOMPARE(t.find<QLabel>("description").text(),
                 "Генерира PDF страници по зададен шаблон. В таб „Редактор/Шаблони“ можеш да "
                 "редактираш упражненията без да пипаш кода.");
        auto& nb = t.find<QTabWidget>("nb");
        QCOMPARE(nb.count(), 2);
        // tabText keeps the "&" that marks the Alt letter, so these two lines fix the letters of
        // the tabs as well as their titles.
        QCOMPARE(nb.tabText(0), "Г&енериране");
        QCOMPARE(nb.tabText(1), "Ред&актор/Шаблони");
        QCOMPARE(nb.currentWidget()->objectName(), "tab_gen");
        QCOMPARE(t.status(), "Готов/а.");
        // The status line belongs to the generation tab and not to the window as a whole.
        QVERIFY(t.find<QFrame>("tab_gen").isAncestorOf(&t.find<QLabel>("status")));
    }

    // The first frame shows the editor's tab by its title; the editor itself is built after it,
    // keeping its place among the tabs, and the window takes its icon.
    void builds_the_editor_after_the_first_paint() {
        // The icon belongs to the application and outlives a window, so one set by an earlier test
        // would make the last check pass whatever this window does.
        QApplication::setWindowIcon(QIcon());
        ScriptedDialogs dialogs;
        // Built directly, because the constructor of TestWindow asks for the editor at once and
        // would hide the state that is tested here.
        App window(dialogs, built_in_output());
        auto& nb = *window.findChild<QTabWidget*>("nb");
        QCOMPARE(nb.count(), 2);
        QCOMPARE(nb.tabText(1), "Ред&актор/Шаблони");
        // The second tab already has its title, yet what it holds is not the editor.
        QCOMPARE(window.findChild<EditorTab*>(), nullptr);

        window.show();
        // qWaitFor runs the event loop, where the window gets to build the editor after its first
        // paint.
        QVERIFY(QTest::qWaitFor([&] { return window.findChild<EditorTab*>() != nullptr; }));
        // The editor takes over the place of what stood there: still two tabs, the same title at
        // index 1, and the generation tab still in front.
        QCOMPARE(nb.count(), 2);
        QCOMPARE(nb.tabText(1), "Ред&актор/Шаблони");
        QCOMPARE(nb.widget(1)->objectName(), "tab_ed");
        QCOMPARE(nb.currentWidget()->objectName(), "tab_gen");
        QCOMPARE(window.findChild<QPlainTextEdit*>("editor")->toPlainText(),
                 QString::fromStdString(template_json_text(DEFAULT_TEMPLATE())));
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    // Before it is built, the editor is built at once when its tab is chosen, and a window that
    // closes has nothing in it to lose.
    void builds_the_editor_at_once_when_asked_for_sooner() {
        ScriptedDialogs dialogs;
        App window(dialogs, built_in_output());
        auto& nb = *window.findChild<QTabWidget*>("nb");
        // No event loop runs between this call and the checks below, so the editor must be built
        // within the change of tab.
        nb.setCurrentIndex(1);
        QCOMPARE(nb.count(), 2);
        QCOMPARE(nb.currentWidget()->objectName(), "tab_ed");
        QCOMPARE(nb.currentWidget(), window.findChild<EditorTab*>());

        // This window is neither shown nor asked for its editor. It must close without a question,
        // and closing must not build the editor just to look for edits.
        App closed(dialogs, built_in_output());
        QVERIFY(closed.close());
        QCOMPARE(closed.findChild<EditorTab*>(), nullptr);
        QVERIFY(dialogs.script_used_up());
    }

    void starts_with_the_built_in_template_and_default_settings() {
        TestWindow t;
        QCOMPARE(t.editor_text(), QString::fromStdString(template_json_text(DEFAULT_TEMPLATE())));
        // The path is only recorded: the save of TestWindow keeps its PDF in memory and writes no
        // file.
        t.generate_into("/tmp/out.pdf");
        // Read without the lock, which is sound here because generate_into has waited for the save
        // to end.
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
        // Other tests trigger entries 0 and 2 by position, so a new entry means a change there
        // too.
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0]->text(), "Помощ");
        QVERIFY(entries[1]->isSeparator());
        QCOMPARE(entries[2]->text(), "За програмата");
    }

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
            // A shortcut works only in the active window. The key goes to a text field to show
            // that typing in a field does not keep F1 from the window.
            t.activate();
            QTest::keyClick(&t.find<QLineEdit>("seed_entry"), Qt::Key_F1);
        }
        QCOMPARE(t.dialogs.boxes.size(), std::size_t(1));
        QCOMPARE(t.dialogs.boxes[0].kind, ShownBox::Information);
        QCOMPARE(t.dialogs.boxes[0].title, "Помощ");
        expect_help(t.dialogs.boxes[0].text);
        // Showing the help leaves the status line as it was at the start.
        QCOMPARE(t.status(), "Готов/а.");
    }

    void about_box() {
        TestWindow t;
        help_menu(t.window).actions()[2]->trigger();
        // Comparing the whole list also proves that exactly one box was shown.
        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{{ShownBox::Information, "За програмата", ABOUT}}));
    }

    void keyboard_reaches_every_control() {
        TestWindow t;
        t.activate();
        auto& tabs = *t.find<QTabWidget>("nb").tabBar();

        // The walk starts at the tab bar and goes through the page in front. Of the levels it is
        // asked for level_both alone, since Tab stops at the checked button of a group and "both"
        // is checked at the start.
        const QSet<QString> on_generation_tab = reached_by_tab(tabs);
        for (const char* name : {"template_choice", "level_both", "key_check", "seed_entry",
                                 "variants_spin", "names_btn", "gen_btn", "help_btn"}) {
            QVERIFY2(on_generation_tab.contains(name), name);
        }
        // The level buttons are one group: Tab reaches it, Space and the arrow keys choose.
        auto& level_1 = t.find<QRadioButton>("level_1");
        level_1.setFocus();
        QTest::keyClick(&level_1, Qt::Key_Space);
        QVERIFY(level_1.isChecked());
        // Starting from level_1, each Right moves both the focus and the choice by one button:
        // first to level_2, then to level_both. The focus widget is therefore asked for anew each
        // time.
        for (const char* next : {"level_2", "level_both"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QVERIFY2(t.find<QRadioButton>(next).isChecked(), next);
        }

        // Tab into the group, after the choice of template, lands on the chosen level, wherever
        // the choice is.
        for (const char* chosen : {"level_both", "level_1"}) {
            // Changes the choice without moving the focus. The last and the first button of the
            // group are tried, so that a Tab order tied to one fixed button would fail.
            t.find<QRadioButton>(chosen).setChecked(true);
            tabs.setFocus();
            QTest::keyClick(&tabs, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), "template_choice");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), chosen);
        }

        tabs.setFocus();
        // On a tab bar the Right key chooses the next tab, so the editor's page is reached here
        // without the mouse.
        QTest::keyClick(&tabs, Qt::Key_Right);
        QCOMPARE(t.find<QTabWidget>("nb").currentWidget()->objectName(), "tab_ed");
        const QSet<QString> on_editor_tab = reached_by_tab(tabs);
        for (const char* name : {"btn_load", "btn_save", "btn_validate", "btn_apply", "btn_builtin",
                                 "btn_reset", "editor"}) {
            QVERIFY2(on_editor_tab.contains(name), name);
        }
    }

    void help_menu_opens_from_the_keyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        // For a letter outside Latin the key code is the Unicode value of its capital, here 1055
        // for "П", while the text is what the press would type, the small letter.
        QTest::newRow("Alt+П") << int(u'П') << "п" << int(Qt::AltModifier);
        QTest::newRow("F10") << int(Qt::Key_F10) << "" << int(Qt::NoModifier);
    }

    void help_menu_opens_from_the_keyboard() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        TestWindow t;
        t.activate();
        // sendKeyEvent takes the key code and its text separately, so that a Cyrillic letter can
        // be sent as a keyboard would send it. The press starts in a text field, which must let it
        // through to the menu.
        QTest::sendKeyEvent(QTest::Click, &t.find<QLineEdit>("seed_entry"), Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QMenu& menu = help_menu(t.window);
        QTRY_VERIFY(menu.isVisible());
        // Up goes round to the last entry.
        QTest::keyClick(&menu, Qt::Key_Up);
        // Return triggers the entry that Up has reached. The about text below proves that it was
        // the last one.
        QTest::keyClick(&menu, Qt::Key_Return);
        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{{ShownBox::Information, "За програмата", ABOUT}}));
    }

    // The title of the box that follows tells which button was pressed. Both the main Return key
    // and the keypad's Enter are covered, as Qt gives them different codes.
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
        t.show_tab_of(target);
        target.setFocus();
        // Of the three buttons only this one opens a file dialog. The answer has to be ready
        // before the key is pressed.
        if (button == "gen_btn") {
            t.dialogs.answer_file("/tmp/out.pdf");
        }
        QTest::keyClick(&target, Qt::Key(key));
        // Waits, because the save runs on a thread of its own and its box comes after the key
        // press has returned.
        QTRY_COMPARE(t.dialogs.boxes.size(), 1u);
        QCOMPARE(t.dialogs.boxes[0].title, box_title);
        QVERIFY(t.dialogs.script_used_up());
    }

    void enter_in_the_seed_field_generates() {
        TestWindow t;
        auto& seed = t.find<QLineEdit>("seed_entry");
        // The spaces show that the seed is read without those around it: " 7 " gives 7.
        seed.setText(" 7 ");
        t.dialogs.answer_file("/tmp/out.pdf");
        QTest::keyClick(&seed, Qt::Key_Return);
        t.wait_for_output();
        QCOMPARE(t.generations.size(), 1u);
        QCOMPARE(t.generations[0].seed, 7);
        // The page count comes from the real PDF of the built-in template, so a change to that
        // template or its layout may change the 17.
        QCOMPARE(t.status(), "Готово ✅ (17 стр.)");
    }

    void keys_follow_the_tab_they_are_pressed_on_data() {
        QTest::addColumn<QString>("focus");  // where the key is pressed
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("dialog_title");  // of the file dialog; none for the find bar
        QTest::addColumn<QString>("tab_after");
        const QKeySequence save(Qt::CTRL | Qt::Key_S);
        const QKeySequence open(Qt::CTRL | Qt::Key_O);
        const QKeySequence find(Qt::CTRL | Qt::Key_F);
        QTest::newRow("Ctrl+S in the seed saves the PDF")
            << "seed_entry" << save << "Запази PDF като…"
            << "tab_gen";
        QTest::newRow("Ctrl+S on the level saves the PDF")
            << "level_both" << save << "Запази PDF като…"
            << "tab_gen";
        QTest::newRow("Ctrl+S in the editor saves the template")
            << "editor" << save << "Запази шаблон като…"
            << "tab_ed";
        QTest::newRow("Ctrl+S on a button of the editor tab saves the template")
            << "btn_apply" << save << "Запази шаблон като…"
            << "tab_ed";
        QTest::newRow("Ctrl+O in the editor loads a template")
            << "editor" << open << "Зареди JSON шаблон"
            << "tab_ed";
        // The empty title means that no file dialog may open at all, and the tab must stay where
        // it is.
        QTest::newRow("Ctrl+O on the generation tab does nothing") << "seed_entry" << open << ""
                                                                   << "tab_gen";
        QTest::newRow("Ctrl+F finds in the editor from anywhere") << "seed_entry" << find << ""
                                                                  << "tab_ed";
    }

    void keys_follow_the_tab_they_are_pressed_on() {
        QFETCH(QString, focus);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, dialog_title);
        QFETCH(QString, tab_after);
        TestWindow t;
        QWidget& target = focused(t, focus);
        // An answer is scripted just for the rows that expect a dialog. Cancelling is enough,
        // since the title already tells which action the key led to.
        if (!dialog_title.isEmpty()) {
            t.dialogs.answer_cancel();
        }
        QTest::keySequence(&target, keys);
        QCOMPARE(t.find<QTabWidget>("nb").currentWidget()->objectName(), tab_after);
        if (dialog_title.isEmpty()) {
            QVERIFY(t.dialogs.file_dialogs.empty());
        } else {
            QCOMPARE(t.dialogs.file_dialogs.size(), 1u);
            QCOMPARE(t.dialogs.file_dialogs[0].request.title, dialog_title);
        }
        // The find row opens no dialog, so its effect is checked apart: the bar is visible and its
        // field has the keyboard, ready for typing.
        if (keys == QKeySequence(Qt::CTRL | Qt::Key_F)) {
            QVERIFY(t.find<QWidget>("find_bar").isVisible());
            QCOMPARE(QApplication::focusWidget()->objectName(), "find_field");
        }
        QVERIFY(t.dialogs.script_used_up());
    }

    // The window opens with the keyboard on the tab's save button, so that Ctrl+S saves at once,
    // and the keyboard follows each tab chosen: Ctrl+O then loads a template in the editor.
    void the_tab_shown_has_the_keyboard() {
        TestWindow t;
        t.activate();
        // Nothing has set the focus in this test, so this is where the window itself puts it.
        QCOMPARE(QApplication::focusWidget(), &t.find<QWidget>("gen_btn"));
        t.dialogs.answer_cancel();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Save);
        QCOMPARE(t.dialogs.file_dialogs.size(), 1u);
        QCOMPARE(t.dialogs.file_dialogs[0].request.title, "Запази PDF като…");

        // The key goes to the widget that has the focus, and the focus must then be in the editor,
        // or the Ctrl+O below would reach the generation tab and open nothing.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), &t.find<QWidget>("editor"));
        t.dialogs.answer_cancel();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Open);
        QCOMPARE(t.dialogs.file_dialogs.size(), 2u);
        QCOMPARE(t.dialogs.file_dialogs[1].request.title, "Зареди JSON шаблон");

        // The tab is changed by a call and not by a key, and the keyboard must follow all the
        // same.
        t.find<QTabWidget>("nb").setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), &t.find<QWidget>("gen_btn"));
        QVERIFY(t.dialogs.script_used_up());
    }

    void tab_keys_move_between_the_window_tabs_from_anywhere_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("tab_after");
        const QKeySequence next(Qt::CTRL | Qt::Key_Tab);
        // With Shift held, Qt reports the Tab key as Key_Backtab, so the sequence names that key.
        const QKeySequence back(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
        const QKeySequence page_down(Qt::CTRL | Qt::Key_PageDown);
        const QKeySequence page_up(Qt::CTRL | Qt::Key_PageUp);
        QTest::newRow("Ctrl+Tab in the seed") << "seed_entry" << next << "tab_ed";
        // The window has two tabs, so going on from the last one comes back to the first.
        QTest::newRow("Ctrl+Tab in the editor, past the last tab") << "editor" << next << "tab_gen";
        QTest::newRow("Ctrl+Shift+Tab in the editor") << "editor" << back << "tab_gen";
        QTest::newRow("Ctrl+Shift+Tab on the level, past the first tab")
            << "level_both" << back << "tab_ed";
        QTest::newRow("Ctrl+PgDown in the preview") << "preview_scroll" << page_down << "tab_ed";
        QTest::newRow("Ctrl+PgUp in the editor") << "editor" << page_up << "tab_gen";
        QTest::newRow("Ctrl+PgDown on the editor's views")
            << "editor_views" << page_down << "tab_gen";
    }

    void tab_keys_move_between_the_window_tabs_from_anywhere() {
        QFETCH(QString, focus);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, tab_after);
        TestWindow t;
        focused(t, focus);
        // A QTabWidget answers Ctrl+Tab by itself, so with the keyboard inside these nested views
        // the key could turn their page instead of the window's. They start at page 0 and must
        // still be there afterwards.
        auto& views = t.find<QTabWidget>("editor_views");
        // Sent to the widget that really has the focus, which need not be the one named: a
        // QTabWidget passes its focus on to its tab bar.
        QTest::keySequence(QApplication::focusWidget(), keys);
        QCOMPARE(t.find<QTabWidget>("nb").currentWidget()->objectName(), tab_after);
        // The editor's own views stay as they were: they have their Alt keys.
        QCOMPARE(views.currentIndex(), 0);
        QVERIFY(views.tabToolTip(0).contains("Alt+J"));
        QVERIFY(views.tabToolTip(1).contains("Alt+Б"));
    }

    // While the editor holds a template other than the applied one, a loaded one too, the
    // generation tab says so, and its "Приложи" applies it; an edit undone is no change.
    void the_generation_tab_tells_of_a_template_not_applied() {
        TempDir dir;
        TestWindow t;
        auto& line = t.find<QWidget>("unapplied_row");
        auto& editor = t.find<QPlainTextEdit>("editor");
        // isHidden tells the state of the row itself. isVisible would also be false whenever the
        // editor's tab is in front, as it is after the click on btn_load below.
        QVERIFY(line.isHidden());
        // A space before the JSON leaves the template's meaning alone, and still counts as a
        // change until it is undone.
        QTest::keyClicks(&editor, " ");
        QVERIFY(!line.isHidden());
        QCOMPARE(t.find<QLabel>("unapplied_text").text(),
                 "В редактора има промени, които не са приложени.");
        QTest::keySequence(&editor, QKeySequence::Undo);
        QVERIFY(line.isHidden());

        // It has to differ from the template applied at the start, or loading it would leave the
        // row hidden.
        const BuiltinTemplate& other = builtin_templates()[1];
        write_bytes(dir / "other.json", std::string(other.text));
        t.dialogs.answer_file(qt(dir / "other.json"));
        t.click("btn_load");
        QTRY_VERIFY(!line.isHidden());
        // This click goes to the generation tab, while the one before it went to the editor's;
        // click() brings the right tab forward each time.
        t.click("unapplied_apply");
        QTRY_VERIFY(line.isHidden());
        // The choice of template is the editor's.
        QCOMPARE(t.find<QComboBox>("template_choice").currentData().toString(), QString());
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
        // Restoring is itself an edit that can be undone: the undo brings the typed text back, and
        // with it the question.
        QTest::newRow("typed, restored, undone") << QStringList{"type", "restore", "undo"} << true;
        // Applying covers the text as it was then; what is typed afterwards is a new edit.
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
                QTest::keyClicks(&editor, " ");
            } else if (step == "undo") {
                QTest::keySequence(&editor, QKeySequence::Undo);
            } else if (step == "save") {
                t.dialogs.answer_file(qt(dir / "t.json"));
                t.click("btn_save");
            } else {
                // Any step not named above ends here, and any but "apply" presses btn_reset, so a
                // new kind of step needs a branch of its own.
                t.click(step == "apply" ? "btn_apply" : "btn_reset");
            }
        }
        // Counted after the steps, since these show dialogs of their own: the "save" step alone
        // adds a file dialog.
        const auto files_before = t.dialogs.file_dialogs.size();
        const auto boxes_before = t.dialogs.boxes.size();
        const ShownBox question{ShownBox::Question, "Незапазени промени", UNSAVED_EDITS, "Запази…"};
        if (asked) {
            // Closing is tried twice. Cancel must keep the window open and the edits still asked
            // about, so that the second attempt asks again; Discard then lets it close.
            t.dialogs.answer_save_first(SaveChoice::Cancel);
            QVERIFY(!t.window.close());
            QVERIFY(t.window.isVisible());
            QCOMPARE(t.dialogs.boxes.back(), question);
            t.dialogs.answer_save_first(SaveChoice::Discard);
        }
        QVERIFY(t.window.close());
        // With edits there is one question for each of the two attempts, hence 2; otherwise none
        // may appear.
        QCOMPARE(t.dialogs.boxes.size(), boxes_before + (asked ? 2 : 0));
        // Nothing is written at exit.
        QCOMPARE(t.dialogs.file_dialogs.size(), files_before);
        QVERIFY(t.dialogs.script_used_up());
    }

    void closing_with_edits_saves_drops_or_stays_data() {
        QTest::addColumn<int>("choice");
        // Put together with the folder of the test, so a row holds just the file's name.
        QTest::addColumn<QString>("save_as");  // the save dialog's answer; empty to cancel it
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        QTest::newRow("Отказ") << int(SaveChoice::Cancel) << "" << false << false;
        QTest::newRow("Не запазвай") << int(SaveChoice::Discard) << "" << true << false;
        QTest::newRow("Запази…, saved") << int(SaveChoice::Save) << "t.json" << true << true;
        // Cancelling the save dialog also calls off the closing, or the edits would be lost after
        // the user chose to save them.
        QTest::newRow("Запази…, dialog cancelled") << int(SaveChoice::Save) << "" << false << false;
    }

    void closing_with_edits_saves_drops_or_stays() {
        QFETCH(int, choice);
        QFETCH(QString, save_as);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        TempDir dir;
        TestWindow t;
        QTest::keyClicks(&t.find<QPlainTextEdit>("editor"), " ");
        // All answers are set before close(), which goes through the question and any file dialog
        // before it returns.
        t.dialogs.answer_save_first(SaveChoice(choice));
        if (SaveChoice(choice) == SaveChoice::Save) {
            if (save_as.isEmpty()) {
                t.dialogs.answer_cancel();
            } else {
                t.dialogs.answer_file(qt(dir / save_as.toStdString()));
            }
        }
        QCOMPARE(t.window.close(), closed);
        QCOMPARE(t.window.isVisible(), !closed);
        // Looked for in every row, so the rows that save nothing also prove that no file was left
        // behind.
        QCOMPARE(std::filesystem::exists(dir / "t.json"), written);
        if (written) {
            // The file is read as a template and written out as text again, so its own layout does
            // not matter. The editor's text is trimmed because the space typed above stands in
            // front of the JSON.
            QCOMPARE(QString::fromStdString(template_json_text(read_template_file(dir / "t.json"))),
                     t.editor_text().trimmed());
        }
        // The test began on the generation tab and sent its key straight to the editor, so it is
        // the refused closing that brought the editor's tab forward.
        if (!closed) {
            // The edits wait where they were made.
            QCOMPARE(t.find<QTabWidget>("nb").currentWidget()->objectName(), "tab_ed");
        }
        QVERIFY(t.dialogs.script_used_up());
    }

    void every_control_has_its_own_alt_key_on_its_tab() {
        TestWindow t;
        for (const char* tab : {"tab_gen", "tab_ed"}) {
            // Started afresh for each tab, because a letter may serve twice as long as the two
            // controls are on different tabs: Alt+Б goes to the variants on one and to the tables
            // on the other.
            QHash<QString, QString> taken;
            // Alt+П opens the menu "Помощ", and the tabs' own letters choose them, from either
            // tab.
            taken.insert("п", "help_menu");
            const QTabBar& tabs = *t.find<QTabWidget>("nb").tabBar();
            for (int i = 0; i < tabs.count(); ++i) {
                const QString key = mnemonic(tabs.tabText(i));
                // The tabs' letters are put in first, so a control that takes one of them is
                // reported as the clash.
                QVERIFY2(!key.isEmpty() && !taken.contains(key), qPrintable(tabs.tabText(i)));
                taken.insert(key, tabs.tabText(i));
            }
            for (const auto& [text, name] : labelled_controls(t.find<QWidget>(tab))) {
                const QString key = mnemonic(text);
                // A control without a letter fails too: each one that labelled_controls finds must
                // have its own.
                QVERIFY2(!key.isEmpty(),
                         qPrintable(QString("%1: %2 has no Alt key").arg(tab, text)));
                QVERIFY2(!taken.contains(key),
                         qPrintable(QString("%1: Alt+%2 is both %3 and %4")
                                        .arg(tab, key, taken.value(key), text)));
                taken.insert(key, text);
            }
        }
    }

    void alt_keys_reach_the_controls_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");  // the widget the key goes to
        QTest::newRow("Alt+1 chooses level 1") << "tab_gen" << int(Qt::Key_1) << "1"
                                               << "level_1";
        QTest::newRow("Alt+К checks the key") << "tab_gen" << int(u'К') << "к"
                                              << "key_check";
        QTest::newRow("Alt+S goes to the seed") << "tab_gen" << int(Qt::Key_S) << "s"
                                                << "seed_entry";
        // The same key appears again in the last row with another target, which is why each row
        // names the tab it is pressed on.
        QTest::newRow("Alt+Б goes to the variants") << "tab_gen" << int(u'Б') << "б"
                                                    << "variants_spin";
        QTest::newRow("Alt+О goes to the page number") << "tab_gen" << int(u'О') << "о"
                                                       << "preview_page_field";
        QTest::newRow("Alt+Ч goes to what to print") << "tab_gen" << int(u'Ч') << "ч"
                                                     << "print_choice";
        QTest::newRow("Alt+В validates") << "tab_ed" << int(u'В') << "в"
                                         << "btn_validate";
        QTest::newRow("Alt+Б shows the tables") << "tab_ed" << int(u'Б') << "б"
                                                << "editor_views";
    }

    void alt_keys_reach_the_controls() {
        QFETCH(QString, tab);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, target);
        TestWindow t;
        // The keys are sent once the first preview is shown, and not while it is still being made.
        QVERIFY(t.wait_for_renders(1));
        t.activate();
        auto& nb = t.find<QTabWidget>("nb");
        nb.setCurrentWidget(&t.find<QWidget>(tab.toUtf8()));
        // The tab bar is the target of no row, so a field that has the keyboard afterwards got it
        // from the Alt key.
        nb.tabBar()->setFocus();
        // The state is read and not assumed, so the check below is that the key turns it over,
        // whatever the default.
        const bool key_before = t.find<QCheckBox>("key_check").isChecked();
        QTest::sendKeyEvent(QTest::Click, nb.tabBar(), Qt::Key(key), text, Qt::AltModifier);
        // A button's Alt key presses it, as a click would; a label's gives its field the keyboard.
        if (target == "level_1") {
            // A button's Alt key makes an animated click, which ends a moment later by a timer, so
            // the result has to be waited for.
            QTRY_VERIFY(t.find<QRadioButton>("level_1").isChecked());
        } else if (target == "key_check") {
            QTRY_COMPARE(t.find<QCheckBox>("key_check").isChecked(), !key_before);
        } else if (target == "btn_validate") {
            QTRY_COMPARE(t.dialogs.boxes.size(), 1u);
            QCOMPARE(t.dialogs.boxes[0].title, "Валидиране");
        } else if (target == "editor_views") {
            QCOMPARE(t.find<QTabWidget>("editor_views").currentIndex(), 1);
        } else {
            QWidget& field = t.find<QWidget>(target.toUtf8());
            QWidget* focus = QApplication::focusWidget();
            // A field made of several widgets may have the keyboard on one inside it, so that
            // counts as well.
            QVERIFY(focus == &field || field.isAncestorOf(focus));
        }
    }

    void dialogs_open_in_the_folder_last_used_for_their_kind() {
        const DocumentsFolder documents;
        // Two separate folders, so that a template dialog opening in the folder for PDFs, or the
        // other way round, would show.
        TempDir templates;
        TempDir pdfs;
        TestWindow t;
        // Five dialogs follow: save a template, load one (cancelled), save a PDF, save another
        // (cancelled), save a template (cancelled). Loading and saving templates share one
        // remembered folder, PDFs have their own, and a cancelled dialog changes neither.
        t.dialogs.answer_file(qt(templates / "t.json"));
        t.click("btn_save");
        t.dialogs.answer_cancel();
        t.click("btn_load");
        t.generate_into(qt(pdfs / "w.pdf"));
        t.dialogs.answer_cancel();
        t.click("gen_btn");
        t.dialogs.answer_cancel();
        t.click("btn_save");

        // In the order of opening: Documents for the first template, the templates' folder for the
        // load, Documents again for the first PDF, then the PDFs' folder, then the templates'
        // folder.
        QStringList folders;
        for (const FileDialogShown& shown : t.dialogs.file_dialogs) {
            folders << shown.request.folder;
        }
        // The first dialog of each kind opens in the user's Documents folder, never in the
        // program's own or the working folder.
        QCOMPARE(folders, (QStringList{documents.path(), qt(templates.path()), documents.path(),
                                       qt(pdfs.path()), qt(templates.path())}));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(AppTest)
#include "app_test.moc"
