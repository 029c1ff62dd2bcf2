// The tab "Редактор/Шаблони": validate, apply, restore, load and save, and what each leaves in the
// editor, the applied template and the status line.

#include <sys/stat.h>

#include <QMenu>
#include <QProgressBar>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <system_error>

#include "support/temp_dir.hpp"
#include "support/template_fixtures.hpp"
#include "template/builtin_templates.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "test_window.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

// Tests the editor tab through a whole window: a test sets the editor's text or queues answers for
// the dialogs, clicks a button by its object name, then compares the recorded boxes and file
// requests, the editor and the status lines. The applied template is observed by running a
// generation and looking at what it received. Windows are not shared between tests. Where a test
// also needs files, its TempDir is declared before the window, so the window is destroyed before
// the folder.
const QString PARSE_FAILED = "Не мога да прочета JSON:\n\n";
const QString LOAD_FAILED = "Не мога да заредя файла:\n\n";
const QString SAVE_FAILED = "Не мога да запазя файла:\n\n";
const QString NOT_VALID_QUESTION =
    "Шаблонът не минава валидиране.\nИскаш ли все пак да го запазиш?";
const QString LOADED_VALID = "Шаблонът е зареден (валиден) ✅ Натисни „Приложи шаблона“.";
// Templates of about 50 MB and 5 MB.
constexpr std::size_t BIG_ENTRIES = 40'000;
// The cancelled load stops at its first slice, so its text only has to be longer than one slice.
constexpr std::size_t CANCELLED_ENTRIES = 4'000;
// A big template takes tens of seconds to load on a slow machine.
constexpr int LOAD_TIMEOUT_MS = 600'000;
const QString LOADED_WITH_PROBLEMS = "Шаблонът е зареден, но има проблеми ❗ Натисни „Валидирай“.";

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}
// The path's bytes are decoded as UTF-8, so file names in Cyrillic come out whole.
QString qt(const std::filesystem::path& path) {
    return qt(path.string());
}

// The reader's own description of what is wrong with `text`.
template <class Read>
QString reader_fault(Read read) {
    // Running the reader itself gives the expected message, so the tests check that the window
    // passes it on and do not fix its wording. Another kind of exception is not caught and fails
    // the test.
    try {
        read();
    } catch (const TemplateReadError& e) {
        return e.what();
    }
    qFatal("the text was expected to be refused");
}

// The built-in template with another name and a member of the user's own, in members' order.
Json custom_template() {
    // Works on a copy, so the built-in template stays as it was for the comparisons.
    Json tpl = DEFAULT_TEMPLATE();
    tpl["meta"]["name"] = "Моят шаблон";
    tpl["extra"] = {{"бележка", "запазва се"}};
    return tpl;
}

// What the applied template is: what the next generation receives.
Json applied_template(TestWindow& t) {
    // Runs a generation and then removes its traces, the last box and the last generation, so a
    // test can go on comparing `boxes` as if nothing had been generated. The generation has to
    // succeed and show exactly one box; otherwise a box of the test's own would be taken away.
    t.generate_into("/tmp/out.pdf");
    t.dialogs.boxes.pop_back();
    // Moved out before pop_back, which destroys the entry that holds it.
    Json tpl = std::move(t.generations.back().tpl);
    t.generations.pop_back();
    return tpl;
}

// The built-in template's text with the first `old` after `after` replaced by `replacement`.
QString default_text_with(const QString& after, const QString& old, const QString& replacement) {
    QString text = qt(template_json_text(DEFAULT_TEMPLATE()));
    // The search for `old` starts where `after` was found, so earlier matches stay untouched. Both
    // have to occur in the built-in text.
    const auto at = text.indexOf(old, text.indexOf(after));
    return text.replace(at, old.size(), replacement);
}

// Where the editor's cursor stands, as the line under the editor shows it.
QString cursor_place(TestWindow& t) {
    // Counts UTF-16 units, which agrees with the editor's count of characters as long as no emoji
    // stands before the cursor on its line.
    const QTextCursor cursor = t.find<QPlainTextEdit>("editor").textCursor();
    return QString("Ред %1, знак %2")
        .arg(cursor.blockNumber() + 1)
        .arg(cursor.positionInBlock() + 1);
}

// The lines the editor highlights, from 1.
QList<int> highlighted_lines(TestWindow& t) {
    QList<int> lines;
    for (const auto& selection : t.find<QPlainTextEdit>("editor").extraSelections()) {
        lines << selection.cursor.blockNumber() + 1;
    }
    return lines;
}

void undo(TestWindow& t) {
    // Sent as keys rather than by calling undo(), so the editor's own handling of the shortcut is
    // tested too.
    QTest::keySequence(&t.find<QPlainTextEdit>("editor"), QKeySequence::Undo);
}

// Gives bare names without the folder. The order of a directory listing is unspecified, so callers
// compare only the number of files or a list of one.
std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path().filename());
    }
    return files;
}

}  // namespace

class EditorTabTest : public QObject {
    Q_OBJECT

  private slots:
    void text_that_is_no_json_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        // Three buttons with three texts make nine rows: each button has to refuse unreadable text
        // in the same way. The button is in the row's name, so a failure tells which one was
        // clicked.
        for (const char* button : {"btn_validate", "btn_apply", "btn_save"}) {
            QTest::addRow("empty, %s", button) << "" << button;
            QTest::addRow("blank lines, %s", button) << "  \n\t\n  " << button;
            QTest::addRow("unclosed, %s", button) << "{\"meta\": " << button;
        }
    }

    void text_that_is_no_json() {
        QFETCH(QString, text);
        QFETCH(QString, button);
        TestWindow t;
        t.set_editor_text(text);
        t.click(button.toUtf8());

        // The same text goes through the parser once more, outside the window, to get the message
        // the box has to show.
        const QString fault = reader_fault([&] { parse_editor_text(text.toStdString()); });
        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{{ShownBox::Error, "JSON грешка", PARSE_FAILED + fault}}));
        // Saving has to stop at the fault, before it asks for a file name.
        QVERIFY(t.dialogs.file_dialogs.empty());
        QCOMPARE(t.editor_text(), text);
        QCOMPARE(t.status(), "Готов/а.");
        QVERIFY(applied_template(t) == DEFAULT_TEMPLATE());
    }

    void json_that_is_no_template_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<ShownBox>("box");
        // The braces belong to the message itself and are not a place to fill in.
        const QString message = "Шаблонът трябва да е JSON обект ({}).";
        QTest::newRow("validate") << "btn_validate"
                                  << ShownBox{ShownBox::Error, "Валидиране", message};
        QTest::newRow("apply") << "btn_apply"
                               << ShownBox{ShownBox::Error, "Невалиден шаблон", message};
        // Saving differs from the other two: the text is readable JSON, so the user is asked
        // instead of refused.
        QTest::newRow("save, answered no")
            << "btn_save" << ShownBox{ShownBox::Question, "Предупреждение", NOT_VALID_QUESTION};
    }

    void json_that_is_no_template() {
        QFETCH(QString, button);
        QFETCH(ShownBox, box);
        TestWindow t;
        t.set_editor_text("[]");
        // Only the row with a question queues an answer. script_used_up() below then proves that
        // the question was really asked.
        if (box.kind == ShownBox::Question) {
            t.dialogs.answer_yes_no(false);
        }
        t.click(button.toUtf8());
        QCOMPARE(t.dialogs.boxes, std::vector<ShownBox>{box});
        QVERIFY(t.dialogs.script_used_up());
        QVERIFY(t.dialogs.file_dialogs.empty());
        QCOMPARE(t.editor_text(), "[]");
        QCOMPARE(t.status(), "Готов/а.");
        QVERIFY(applied_template(t) == DEFAULT_TEMPLATE());
    }

    void validate_reports_a_valid_template_and_changes_nothing() {
        TestWindow t;
        // Compact JSON with blanks around it: had validation rewritten the text in the usual
        // layout, the comparison below would fail. The template also differs from the built-in
        // one, so applying it by mistake would show.
        const QString text = "\n\n  " + qt(custom_template().dump()) + "  \n";
        t.set_editor_text(text);
        t.click("btn_validate");
        QCOMPARE(t.dialogs.boxes, (std::vector<ShownBox>{{ShownBox::Information, "Валидиране",
                                                          "Шаблонът изглежда валиден ✅"}}));
        QCOMPARE(t.editor_text(), text);
        QCOMPARE(t.status(), "Готов/а.");
        QVERIFY(applied_template(t) == DEFAULT_TEMPLATE());
    }

    // A template that validates may still print nonsense: both boxes say where, the validation
    // before the unknown words, and the template is applied all the same.
    void validate_and_apply_name_what_would_print_nonsense() {
        TestWindow t;
        Json tpl = DEFAULT_TEMPLATE();
        // Indexes count from 0 and the messages from 1: crossword[4] is reported as row 5,
        // ortho_words[0] as row 1 and bank[3] as row 4. The level2 fault is set first, yet level1
        // has to be named first.
        tpl["level2"]["crossword"][4][0] = "";
        tpl["level1"]["ortho_words"][0][0] = "котка";
        tpl["level2"]["filltext"]["bank"][3] = "училеще";
        t.set_editor_text(qt(tpl.dump()));
        const QString warnings =
            "\n\nВнимание:\n• level1.ortho_words, ред 1: в образеца „котка“ няма „__“ на мястото "
            "на липсващата буква.\n• level2.crossword, ред 5: думата е празна.";
        t.click("btn_validate");
        // Waits for the box by turning the event loop, and makes sure there is one before boxes[0]
        // is read.
        QTRY_COMPARE(t.dialogs.boxes.size(), 1u);
        QCOMPARE(t.dialogs.boxes[0],
                 (ShownBox{ShownBox::Information, "Валидиране",
                           "Шаблонът изглежда валиден ✅" + warnings +
                               "\n• level2.filltext.bank, ред 4: непозната дума „училеще“"}));
        t.click("btn_apply");
        QTRY_COMPARE(t.dialogs.boxes.size(), 2u);
        // The box for applying ends after the two warnings: the unknown word in the bank is named
        // by validation only.
        QCOMPARE(t.dialogs.boxes[1],
                 (ShownBox{ShownBox::Information, "Готово",
                           "Шаблонът е приложен. Генерирането ще използва него." + warnings}));
        QVERIFY(applied_template(t) == tpl);
    }

    // Unknown words are for the teacher to look at: the box names them after the validation's
    // message, and a template that validates is still valid.
    void validate_names_the_words_the_dictionary_does_not_know() {
        TestWindow t;
        Json tpl = DEFAULT_TEMPLATE();
        tpl["level2"]["filltext"]["bank"][3] = "училеще";
        // The second item of crossword[2] is its clue, so words inside a sentence are checked as
        // well. The box calls it row 3 and puts it before the level2 word, though it was set later
        // here.
        tpl["level1"]["crossword"][2][1] = "Тече и има бряк.";
        t.set_editor_text(qt(template_json_text(tpl)));
        t.click("btn_validate");
        QCOMPARE(
            t.dialogs.boxes,
            (std::vector<ShownBox>{{ShownBox::Information, "Валидиране",
                                    "Шаблонът изглежда валиден ✅\n\nВнимание:\n"
                                    "• level1.crossword, ред 3: непозната дума „бряк“\n"
                                    "• level2.filltext.bank, ред 4: непозната дума „училеще“"}}));
        // An empty list makes the template invalid. The box turns into an error, but the unknown
        // words still follow the validation's message.
        tpl["questions"] = Json::array();
        t.set_editor_text(qt(template_json_text(tpl)));
        t.click("btn_validate");
        QCOMPARE(t.dialogs.boxes.back().kind, ShownBox::Error);
        QVERIFY(t.dialogs.boxes.back().text.startsWith(
            "Полето questions трябва да е непразен списък.\n\nВнимание:\n• level1.crossword"));
    }

    // A template full of typos names the first of them and says how many more there are.
    void validate_names_at_most_thirty_unknown_words() {
        TestWindow t;
        Json tpl = DEFAULT_TEMPLATE();
        std::string typo = "бряк";
        for (int i = 0; i < 40; ++i) {
            // Each pass adds one more letter to the same string, so the 40 words all differ and
            // none can be taken for a repeat of another.
            tpl["level1"]["filltext"]["bank"].push_back(typo += "ъ");
        }
        t.set_editor_text(qt(template_json_text(tpl)));
        t.click("btn_validate");
        const QStringList lines = t.dialogs.boxes.back().text.split('\n');
        // One line for the verdict, two for the blank line and the heading, 30 for the words and
        // one for the rest: 34 lines. Of 40 typos 30 are named, which leaves the 10 of the last
        // line.
        QCOMPARE(lines.size(), 1 + 2 + 30 + 1);
        QCOMPARE(lines.last(), "• … и още 10.");
    }

    // Each built-in template is a start for a teacher's own: it goes into the editor, and the
    // applied template stays until it is applied.
    void a_built_in_template_goes_into_the_editor_as_a_start() {
        TestWindow t;
        const QMenu& menu = t.find<QMenu>("builtin_menu");
        // The menu has to list the templates in the order of builtin_templates(), with nothing
        // added. The count is compared first, so that the indexes below stay in range.
        QCOMPARE(menu.actions().size(), qsizetype(builtin_templates().size()));
        for (std::size_t i = 0; i < builtin_templates().size(); ++i) {
            QCOMPARE(menu.actions()[qsizetype(i)]->text(),
                     qt(std::string(builtin_templates()[i].title)));
        }
        // Triggers the action directly; the menu need not be opened.
        t.find<QAction>("builtin_zima").trigger();
        QCOMPARE(t.editor_text(), qt(std::string(find_builtin_template("zima")->text)));
        QCOMPARE(t.editor_status(),
                 "Зареден е вграденият шаблон „Зима“ ✅ Промени го, после „Приложи шаблона“ или "
                 "„Запази JSON…“.");
        // Checked before the click on apply: choosing a template must fill the editor and nothing
        // else.
        QVERIFY(applied_template(t) == DEFAULT_TEMPLATE());
        t.click("btn_apply");
        QVERIFY(applied_template(t) == find_builtin_template("zima")->parsed());

        // Edits not saved are asked about first; cancelled, they stay.
        t.find<QPlainTextEdit>("editor").insertPlainText(" ");
        const QString edited = t.editor_text();
        t.dialogs.answer_save_first(SaveChoice::Cancel);
        t.find<QAction>("builtin_esen").trigger();
        QCOMPARE(t.editor_text(), edited);
        QVERIFY(t.dialogs.script_used_up());
    }

    void apply_makes_the_editor_text_the_applied_template() {
        TestWindow t;
        // The user's own layout, with blank lines around it, stays as it is.
        const QString text = "\n  " + qt(custom_template().dump()) + "\n\n";
        t.set_editor_text(text);
        t.click("btn_apply");

        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{{ShownBox::Information, "Готово",
                                         "Шаблонът е приложен. Генерирането ще използва него."}}));
        QCOMPARE(t.editor_status(), "Шаблонът е приложен ✅");
        QCOMPARE(t.editor_text(), text);
        const Json applied = applied_template(t);
        QVERIFY(applied == custom_template());
        // The order of the members has to survive parsing and applying: "meta" stays first and the
        // user's own "extra" last. end() is one past the last member, hence the step back.
        QCOMPARE(applied.begin().key(), "meta");
        QCOMPARE((--applied.end()).key(), "extra");

        // Later edits change nothing until the next apply.
        t.set_editor_text(qt(template_json_text(DEFAULT_TEMPLATE())));
        QVERIFY(applied_template(t) == custom_template());
    }

    void apply_keeps_what_json_strings_hold() {
        TestWindow t;
        Json tpl = DEFAULT_TEMPLATE();
        // A text document's plain text turns a no-break space into a plain one and a line
        // separator into a line break, so these are characters that a trip through the editor
        // could lose. A tab has to be escaped in JSON.
        tpl["meta"]["notes"] = "a\u00A0b\u2028c\td";
        t.set_editor_text(qt(template_json_text(tpl)));
        t.click("btn_apply");
        QCOMPARE(applied_template(t)["meta"]["notes"], "a\u00A0b\u2028c\td");
    }

    void apply_refuses_an_invalid_template() {
        TestWindow t;
        Json tpl = DEFAULT_TEMPLATE();
        // get_ref gives the stored array itself, so the resize changes `tpl`. Eleven entries are
        // one fewer than the 12 required.
        tpl["level1"]["match_pool"].get_ref<Json::array_t&>().resize(11);
        t.set_editor_text(qt(template_json_text(tpl)));
        t.click("btn_apply");
        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{{ShownBox::Error, "Невалиден шаблон",
                                         "level1.match_pool трябва да има поне 12 елемента."}}));
        QCOMPARE(t.status(), "Готов/а.");
        QVERIFY(applied_template(t) == DEFAULT_TEMPLATE());
    }

    void json_fault_puts_the_cursor_on_its_place_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("place");
        // Takes away the comma that ends a line. The fault is expected at the place where the
        // comma should stand, not at the next member.
        const QString no_comma = default_text_with("\"name\"", "\",\n", "\"\n");
        const QString no_brace = default_text_with("\"notes\"", "\n  },", "\n  ,");
        for (const char* button : {"btn_validate", "btn_apply", "btn_save"}) {
            QTest::addRow("missing comma, %s", button) << no_comma << button << "Ред 3, знак 55";
            QTest::addRow("missing brace, %s", button) << no_brace << button << "Ред 2, знак 11";
            QTest::addRow("after blank lines, %s", button)
                << "\n\n [1 2]" << button << "Ред 3, знак 4";
        }
    }

    void json_fault_puts_the_cursor_on_its_place() {
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(QString, place);
        TestWindow t;
        t.set_editor_text(text);
        t.click(button.toUtf8());

        QCOMPARE(t.dialogs.boxes.size(), 1u);
        // The box, the cursor, the label under the editor and the highlight all have to name the
        // same place.
        QVERIFY(t.dialogs.boxes[0].text.startsWith(PARSE_FAILED + place + ": "));
        QCOMPARE(cursor_place(t), place);
        QCOMPARE(t.find<QLabel>("cursor_place").text(), place);
        const int line = t.find<QPlainTextEdit>("editor").textCursor().blockNumber() + 1;
        QCOMPARE(highlighted_lines(t), QList<int>{line});
        // The highlight goes with the first change to the text.
        QTest::keyClicks(&t.find<QPlainTextEdit>("editor"), ",");
        QVERIFY(highlighted_lines(t).isEmpty());
    }

    void restore_and_load_are_undone_by_ctrl_z_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("restore") << "btn_reset";
        QTest::newRow("load") << "btn_load";
    }

    void restore_and_load_are_undone_by_ctrl_z() {
        QFETCH(QString, button);
        TempDir dir;
        write_bytes(dir / "t.json", custom_template().dump());
        TestWindow t;
        // Only an active window can have the keyboard focus that is checked below.
        t.activate();
        auto& editor = t.find<QPlainTextEdit>("editor");
        editor.selectAll();
        // Typing over the selected text replaces it and leaves steps in the undo history, which
        // the click must not clear.
        QTest::keyClicks(&editor, "{\"mine\": 1}");
        const QString typed = t.editor_text();
        if (button == "btn_load") {
            // Loading over the typed text asks first.
            t.dialogs.answer_save_first(SaveChoice::Discard);
        }
        // Queued for both rows, though only loading opens a file dialog. This test therefore does
        // not ask whether the script was used up.
        t.dialogs.answer_file(qt(dir / "t.json"));
        t.click(button.toUtf8());
        QVERIFY(t.editor_text() != typed);

        // The keyboard is on the editor: Ctrl+Z right after the click takes the step back.
        QCOMPARE(QApplication::focusWidget(), &editor);
        // A single Ctrl+Z has to bring back the whole typed text; if removing the old text and
        // putting in the new one were two steps, the editor would be empty here.
        undo(t);
        QCOMPARE(t.editor_text(), typed);
        QTest::keySequence(&editor, QKeySequence::Redo);
        QVERIFY(t.editor_text() != typed);
    }

    void cursor_place_follows_the_cursor() {
        TestWindow t;
        t.set_editor_text("{\n  \"дума\": 1\n}");
        auto& editor = t.find<QPlainTextEdit>("editor");
        QCOMPARE(t.find<QLabel>("cursor_place").text(), "Ред 1, знак 1");
        QTest::keyClick(&editor, Qt::Key_Down);
        QTest::keyClick(&editor, Qt::Key_End);
        // The second line has 11 characters: two blanks, six for the quoted word, a colon, a blank
        // and the digit. Behind the last one the cursor stands at character 12, and a Cyrillic
        // letter counts as one.
        QCOMPARE(t.find<QLabel>("cursor_place").text(), "Ред 2, знак 12");
    }

    void outcome_shows_on_the_editor_tab_only_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("apply") << "btn_apply";
        QTest::newRow("restore") << "btn_reset";
        QTest::newRow("load") << "btn_load";
        QTest::newRow("save") << "btn_save";
    }

    void outcome_shows_on_the_editor_tab_only() {
        QFETCH(QString, button);
        TempDir dir;
        write_bytes(dir / "t.json", custom_template().dump());
        TestWindow t;
        // Serves as the file to open in one row and the file to write in another; applying and
        // restoring leave it unused.
        t.dialogs.answer_file(qt(dir / "t.json"));
        t.click(button.toUtf8());
        auto& line = t.find<QLabel>("editor_status");
        QVERIFY(t.find<QFrame>("tab_ed").isAncestorOf(&line));
        QVERIFY(!line.text().isEmpty());
        QVERIFY(line.isVisible());
        // The generation tab's status is its own: it tells of the preview, once that is shown.
        QVERIFY(t.wait_for_renders(1));
        QTRY_COMPARE(t.status(), "Готов/а.");
        // It holds no longer once the text changes, also by Ctrl+Z.
        t.find<QPlainTextEdit>("editor").undo();
        // Applying and saving do not change the text, so there may be nothing to undo in those
        // rows. The typed blank makes a change in every row.
        t.find<QPlainTextEdit>("editor").insertPlainText(" ");
        QCOMPARE(line.text(), "");
    }

    void restore_replaces_template_and_editor_without_a_question() {
        TestWindow t;
        t.set_editor_text(qt(custom_template().dump()));
        t.click("btn_apply");
        // Drops the box that applying showed, so that the check below speaks of restoring alone.
        t.dialogs.boxes.clear();
        t.click("btn_reset");

        QVERIFY(t.dialogs.boxes.empty());
        QCOMPARE(t.editor_status(), "Възстанових шаблона по подразбиране ✅");
        QCOMPARE(t.editor_text(), qt(template_json_text(DEFAULT_TEMPLATE())));
        // Restoring acts on both sides, the editor and the applied template, while loading fills
        // only the editor.
        QVERIFY(applied_template(t) == DEFAULT_TEMPLATE());
    }

    void load_rewrites_a_one_line_file_in_its_member_order() {
        TempDir dir;
        // Members in an order of the file's own; the built-in template starts with "meta".
        Json tpl;
        // level2 is put first on purpose: a loader that sorted the members or followed the
        // built-in order would give another text.
        tpl["level2"] = DEFAULT_TEMPLATE()["level2"];
        tpl["questions"] = DEFAULT_TEMPLATE()["questions"];
        tpl["level1"] = DEFAULT_TEMPLATE()["level1"];
        tpl["meta"] = {{"name", "Файл"}};
        // dump() without an indent writes everything on one line, so the layout seen in the editor
        // has to come from loading.
        write_bytes(dir / "one_line.json", tpl.dump());

        TestWindow t;
        t.dialogs.answer_file(qt(dir / "one_line.json"));
        t.click("btn_load");

        QCOMPARE(t.dialogs.file_dialogs.size(), 1u);
        const FileRequest& request = t.dialogs.file_dialogs[0].request;
        QCOMPARE(t.dialogs.file_dialogs[0].kind, FileDialogShown::Open);
        QCOMPARE(request.title, "Зареди JSON шаблон");
        QCOMPARE(request.filters, (QStringList{"JSON files (*.json)", "All files (*.*)"}));
        QVERIFY(t.dialogs.boxes.empty());
        // Shows the two things that matter at a glance, the file's first member and the indent of
        // two blanks; the next comparison covers the whole text.
        QVERIFY(t.editor_text().startsWith("{\n  \"level2\": {\n    \""));
        QCOMPARE(t.editor_text(), qt(template_json_text(tpl)));
        QCOMPARE(t.editor_status(), LOADED_VALID);
        // A loaded template is not in use until the user applies it, even when it is valid.
        QVERIFY(applied_template(t) == DEFAULT_TEMPLATE());
    }

    void load_of_a_template_with_problems_keeps_the_applied_one() {
        TempDir dir;
        // Readable JSON that is no valid template: the list of questions is empty and the levels
        // are absent. Loading accepts it and tells of the problems in the status line, without a
        // box.
        write_bytes(dir / "broken.json", R"({"meta": {}, "questions": []})");
        TestWindow t;
        t.set_editor_text(qt(custom_template().dump()));
        t.click("btn_apply");
        t.dialogs.boxes.clear();

        t.dialogs.answer_file(qt(dir / "broken.json"));
        t.click("btn_load");
        QVERIFY(t.dialogs.boxes.empty());
        QCOMPARE(t.editor_text(), "{\n  \"meta\": {},\n  \"questions\": []\n}");
        QCOMPARE(t.editor_status(), LOADED_WITH_PROBLEMS);
        // The custom template was applied beforehand, so both a load that applied its file and one
        // that fell back to the built-in template would be noticed.
        QVERIFY(applied_template(t) == custom_template());
    }

    // Neither is read: a pipe would keep the window waiting, the device would fill the memory.
    void load_refuses_a_pipe_and_a_device_at_once() {
        TempDir dir;
        // No process has the pipe open for writing, so an ordinary open for reading would block
        // here.
        QCOMPARE(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
        for (const std::filesystem::path& path :
             {dir / "pipe.json", std::filesystem::path("/dev/zero")}) {
            // A new window for each path, so that the list of boxes holds the one message for that
            // path.
            TestWindow t;
            t.dialogs.answer_file(qt(path));
            t.click("btn_load");
            QCOMPARE(t.dialogs.boxes,
                     (std::vector<ShownBox>{{ShownBox::Error, "Грешка",
                                             LOAD_FAILED + qt(path) +
                                                 ": това не е обикновен файл, а устройство или "
                                                 "канал; чета само обикновени файлове"}}));
        }
    }

    void load_refuses_what_is_no_template_file_data() {
        QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
        QTest::addColumn<QString>("name");
        // A text whose fault has a place goes into the editor, to be mended there.
        QTest::addColumn<bool>("into_editor");
        // The mark stands before otherwise readable JSON. The file is refused as a whole, and the
        // editor keeps its text.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{}") << "bom.json" << false;
        QTest::newRow("not UTF-8") << QByteArray("{\"a\": \"\xFF\"}") << "latin.json" << false;
        QTest::newRow("no JSON") << QByteArray("meta: 1") << "text.json" << true;
        QTest::newRow("missing comma")
            << QByteArray("{\n  \"a\": 1\n  \"b\": 2\n}") << "comma.json" << true;
        QTest::newRow("missing file") << QByteArray() << "missing.json" << false;
        // An empty name joined to the folder's path gives the folder itself.
        QTest::newRow("a folder") << QByteArray() << "" << false;
    }

    void load_refuses_what_is_no_template_file() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(bool, into_editor);
        TempDir dir;
        const std::filesystem::path path = dir / name.toStdString();
        // Rows without bytes write nothing, so the path is missing or is the folder.
        if (!bytes.isEmpty()) {
            write_bytes(path, bytes.toStdString());
        }
        TestWindow t;
        const QString text = t.editor_text();
        t.dialogs.answer_file(qt(path));
        t.click("btn_load");

        // Reading the same path directly gives the reader's message, including the system's
        // wording for a file that cannot be opened.
        const QString fault = reader_fault([&] { read_template_file(path); });
        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{{ShownBox::Error, "Грешка", LOAD_FAILED + fault}}));
        QCOMPARE(t.status(), "Готов/а.");
        if (!into_editor) {
            QCOMPARE(t.editor_text(), text);
            return;
        }
        // The faulty text goes in exactly as the file has it, since text that cannot be parsed
        // cannot be laid out anew.
        QCOMPARE(t.editor_text(), QString::fromUtf8(bytes));
        QVERIFY(fault.startsWith(cursor_place(t) + ": "));
        QCOMPARE(highlighted_lines(t),
                 QList<int>{t.find<QPlainTextEdit>("editor").textCursor().blockNumber() + 1});
        // The refused text came in as one step, so the user gets the earlier text back with
        // Ctrl+Z.
        undo(t);
        QCOMPARE(t.editor_text(), text);
    }

    // The text goes into the editor by slices while the event loop turns between them; how long
    // one slice holds the loop is what the editor probe measures, not a test.
    void big_template_loads_while_the_window_keeps_turning() {
        TempDir dir;
        const Json big = grown_template(BIG_ENTRIES);
        write_bytes(dir / "big.json", big.dump());
        TestWindow t;
        auto& progress = t.find<QProgressBar>("editor_progress");
        int turns_while_loading = 0;
        QTimer turns;
        // A timer with interval 0 fires each time the event loop turns, so its count shows whether
        // the window could respond. It is declared after the counter it changes and is destroyed
        // before it.
        turns.setInterval(0);
        connect(&turns, &QTimer::timeout, [&] {
            // Turns before the bar appears or after it goes are not counted, as they say nothing
            // about loading.
            if (progress.isVisible()) {
                ++turns_while_loading;
            }
        });
        turns.start();
        t.dialogs.answer_file(qt(dir / "big.json"));
        t.click("btn_load");
        // The click returns while the text is still going in; the rest happens in the event loop
        // that the wait below turns.
        QVERIFY(progress.isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(t.editor_status(), LOADED_VALID, LOAD_TIMEOUT_MS);
        // With a load that held the loop from start to end the count would stay at 0 or 1.
        QVERIFY2(turns_while_loading > 1,
                 qPrintable(
                     QString("%1 turns of the event loop while loading").arg(turns_while_loading)));
        QVERIFY(!t.find<QProgressBar>("editor_progress").isVisible());
        QCOMPARE(t.editor_text(), qt(template_json_text(big)));
    }

    // "Отказ" while the text goes in shows the text as it was, with its own history.
    void cancelled_load_leaves_the_text_as_it_was() {
        TempDir dir;
        write_bytes(dir / "big.json", grown_template(CANCELLED_ENTRIES).dump());
        TestWindow t;
        auto& editor = t.find<QPlainTextEdit>("editor");
        // An edit of the user's own: it makes the load ask about saving, and it leaves a step in
        // the history for the end of the test.
        editor.appendPlainText("{}");
        const QString typed = t.editor_text();
        auto& progress = t.find<QProgressBar>("editor_progress");
        // At the first slice: the rest is still to come.
        connect(&progress, &QProgressBar::valueChanged, [&t](int value) {
            // Setting the bar back to 0 also announces a change. Only a value above 0 means that a
            // slice is in.
            if (value > 0) {
                t.find<QPushButton>("editor_cancel").click();
            }
        });
        t.dialogs.answer_save_first(SaveChoice::Discard);
        t.dialogs.answer_file(qt(dir / "big.json"));
        t.click("btn_load");
        QTRY_COMPARE_WITH_TIMEOUT(t.editor_status(), "Отказано.", LOAD_TIMEOUT_MS);
        QCOMPARE(t.editor_text(), typed);
        QVERIFY(!progress.isVisible());
        // Cancelling has to give the editor back for typing, not only hide the bar.
        QVERIFY(!editor.isReadOnly());
        // One undo takes away the appended braces, which shows that the history is the one from
        // before the load and has no steps from its slices.
        editor.undo();
        QCOMPARE(t.editor_text(), qt(template_json_text(DEFAULT_TEMPLATE())));
    }

    void cancelled_file_dialogs_change_nothing_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("load") << "btn_load";
        QTest::newRow("save") << "btn_save";
    }

    void cancelled_file_dialogs_change_nothing() {
        QFETCH(QString, button);
        TestWindow t;
        const QString text = t.editor_text();
        // Stands for the user closing the file dialog without a choice. No box may follow, not
        // even a message that nothing was done.
        t.dialogs.answer_cancel();
        t.click(button.toUtf8());
        QCOMPARE(t.dialogs.file_dialogs.size(), 1u);
        QVERIFY(t.dialogs.boxes.empty());
        QCOMPARE(t.editor_text(), text);
        QCOMPARE(t.status(), "Готов/а.");
        QVERIFY(t.dialogs.script_used_up());
    }

    void save_writes_the_editor_text_rewritten() {
        TempDir dir;
        // A name with Cyrillic letters and a blank has to reach the file system unchanged.
        const QString path = qt(dir / "мой шаблон.json");
        TestWindow t;
        const QString text = "  " + qt(custom_template().dump()) + "\n";
        t.set_editor_text(text);
        t.dialogs.answer_file(path);
        t.click("btn_save");

        QCOMPARE(t.dialogs.file_dialogs.size(), 1u);
        const FileRequest& request = t.dialogs.file_dialogs[0].request;
        QCOMPARE(t.dialogs.file_dialogs[0].kind, FileDialogShown::Save);
        QCOMPARE(request.title, "Запази шаблон като…");
        QCOMPARE(request.default_suffix, "json");
        QCOMPARE(request.proposed_name, "kvilo_template.json");
        QCOMPARE(request.filters, QStringList{"JSON files (*.json)"});
        // The file gets the standard layout, while the editor keeps the user's own blanks and
        // line, as the comparison further down checks.
        QCOMPARE(read_bytes(dir / "мой шаблон.json"), template_file_bytes(custom_template()));
        QCOMPARE(t.editor_status(), "Запазен шаблон: " + path);
        QCOMPARE(t.dialogs.boxes, (std::vector<ShownBox>{{ShownBox::Information, "Запазено",
                                                          "Шаблонът е запазен успешно."}}));
        QCOMPARE(t.editor_text(), text);
        QVERIFY(applied_template(t) == DEFAULT_TEMPLATE());
        // The template is the only entry in the folder, so saving left no temporary file beside
        // it.
        QCOMPARE(files_in(dir.path()).size(), 1u);
    }

    void save_of_an_invalid_template_answered_yes_writes_it() {
        TempDir dir;
        TestWindow t;
        // A list is valid JSON but no template. Both answers are queued in the order they are
        // needed: first the question, then the file dialog.
        t.set_editor_text("[1, {\"б\": 2}]");
        t.dialogs.answer_yes_no(true);
        t.dialogs.answer_file(qt(dir / "list.json"));
        t.click("btn_save");
        // Only the first box is compared, since a message about the finished save may follow the
        // question.
        QCOMPARE(t.dialogs.boxes.front(),
                 (ShownBox{ShownBox::Question, "Предупреждение", NOT_VALID_QUESTION}));
        QCOMPARE(read_bytes(dir / "list.json"),
                 template_file_bytes(Json::parse("[1, {\"б\": 2}]")));
        QVERIFY(t.dialogs.script_used_up());
    }

    void saved_file_loads_back_to_the_same_text() {
        TempDir dir;
        TestWindow t;
        t.set_editor_text(qt(custom_template().dump()));
        t.dialogs.answer_file(qt(dir / "t.json"));
        t.click("btn_save");
        // Emptied first, so that the text compared below can only have come from the file.
        t.set_editor_text("");
        t.dialogs.answer_file(qt(dir / "t.json"));
        t.click("btn_load");
        QCOMPARE(t.editor_text(), qt(read_bytes(dir / "t.json")));
        QCOMPARE(t.editor_status(), LOADED_VALID);
    }

    void failed_save_leaves_the_old_file_data() {
        QTest::addColumn<bool>("write_fails");
        QTest::addColumn<int>("error");
        // The two rows fail in different ways: this one gets its error from a replaced write
        // operation, the next one from the system itself, because a regular file stands where a
        // folder is needed.
        QTest::newRow("no space left") << true << ENOSPC;
        QTest::newRow("target inside a regular file") << false << ENOTDIR;
    }

    void failed_save_leaves_the_old_file() {
        QFETCH(bool, write_fails);
        QFETCH(int, error);
        TempDir dir;
        write_bytes(dir / "old.json", "old bytes");
        // Starts from the real operations and replaces only the write, so the other steps of
        // saving act on the real folder. The lambda holds its own copy of the error code.
        FileSystemOps files = FileSystemOps::real();
        if (write_fails) {
            files.write = [error](int, std::string_view) {
                return std::error_code(error, std::generic_category());
            };
        }
        TestWindow t(files);
        const std::filesystem::path target =
            write_fails ? dir / "old.json" : dir / "old.json/new.json";
        t.dialogs.answer_file(qt(target));
        t.click("btn_save");

        const QString fault = qt(std::error_code(error, std::generic_category()).message());
        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{{ShownBox::Error, "Грешка", SAVE_FAILED + fault}}));
        QCOMPARE(read_bytes(dir / "old.json"), "old bytes");
        // The old file has to be the only one left: a failed save also removes whatever it had
        // begun to write.
        QCOMPARE(files_in(dir.path()), std::vector<std::filesystem::path>{"old.json"});
        QCOMPARE(t.status(), "Готов/а.");
    }

    void pdf_is_never_saved_over_a_template_file_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pdf");  // the name given in the PDF's save dialog
        QTest::addColumn<bool>("refused");
        for (const char* button : {"btn_load", "btn_save"}) {
            // Five names for each button. The first four lead to the template file by different
            // routes, so comparing the paths as text would miss three of them. The fifth is
            // another file and has to be accepted.
            QTest::addRow("%s, the same path", button) << button << "t.json" << true;
            QTest::addRow("%s, a symbolic link to it", button) << button << "link.pdf" << true;
            QTest::addRow("%s, a hard link to it", button) << button << "hard.pdf" << true;
            QTest::addRow("%s, through another folder", button)
                << button << "sub/../t.json" << true;
            QTest::addRow("%s, another file", button) << button << "t.pdf" << false;
        }
    }

    void pdf_is_never_saved_over_a_template_file() {
        QFETCH(QString, button);
        QFETCH(QString, pdf);
        QFETCH(bool, refused);
        TempDir dir;
        const std::string bytes = template_file_bytes(custom_template());
        // Loading reads this file, and saving writes the same bytes over it, so one expected
        // content serves both rows.
        write_bytes(dir / "t.json", bytes);
        // The folder has to exist for the path through "sub/.." to lead anywhere.
        std::filesystem::create_directory(dir / "sub");
        TestWindow t;
        t.set_editor_text(qt(custom_template().dump()));
        t.dialogs.answer_file(qt(dir / "t.json"));
        t.click(button.toUtf8());
        // The links are made after the click: if saving puts a new file in place of the old one, a
        // hard link made earlier would still lead to the old one.
        std::filesystem::create_symlink(dir / "t.json", dir / "link.pdf");
        std::filesystem::create_hard_link(dir / "t.json", dir / "hard.pdf");
        t.dialogs.boxes.clear();
        const QString status = t.status();

        const QString out_path = qt(dir / pdf.toStdString());
        t.generate_into(out_path);
        // Holds for accepted and refused names alike: in no row may the generation touch the
        // template.
        QCOMPARE(read_bytes(dir / "t.json"), bytes);
        if (!refused) {
            QCOMPARE(t.generations.size(), 1u);
            return;
        }
        // The refusal comes before the generation starts, not when its result is to be written.
        QVERIFY(t.generations.empty());
        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{
                     {ShownBox::Error, "Грешка",
                      "Файлът " + out_path + " е самият шаблон " + qt(dir / "t.json") +
                          ": PDF-ът би го заменил.\n\nИзбери друго име за PDF файла."}}));
        QCOMPARE(t.status(), status);
    }
};

// Makes the QApplication that the widgets need, then runs the private slots. The .moc file has to
// be included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(EditorTabTest)
#include "editor_tab_test.moc"
