// The editor tab's "Таблици" view: the template's pools as tables that edit the same JSON text
// as the editor, with counts against what a worksheet needs, undo and spreadsheet keys.

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/tables/pool_model.hpp"
#include "app/tables/pool_shapes.hpp"
#include "app/tables/template_document.hpp"
#include "support/temp_dir.hpp"
#include "tables/table_steps.hpp"
#include "template/default_template.hpp"
#include "template/entry_text.hpp"
#include "template/pool_rows.hpp"
#include "template/template_text.hpp"
#include "template/validate.hpp"
#include "test_window.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

// Questions enough for a template text of more than 256 KB.
constexpr int LONG_POOL = 20'000;

// The shown button of the word's letter at `position`; those of the word shown before wait
// hidden for their deletion, and new ones show from the event loop.
QPushButton* letter_button(QWidget& letters, int position) {
    QCoreApplication::processEvents();
    // Positions count from zero: in "ябълка" the button "letter_2" is the one for "ъ".
    for (auto* button : letters.findChildren<QPushButton*>(QString("letter_%1").arg(position))) {
        if (button->isVisible()) {
            return button;
        }
    }
    // Callers must check for null before they use the button.
    return nullptr;
}

// Pools whose rows are arrays with elements 0 and 1 shown in columns 0 and 1. "ortho_words" and
// "order_sentences" stay out, because their columns are not the stored elements in order;
// every_pool_shows_the_built_in_rows checks those two on their own. A new pool of pairs is covered
// there only once its place stands here.
const std::vector<Place> TWO_COLUMN_POOLS = {
    {"level1", "match_pool"},  {"level1", "number_pairs"}, {"level1", "crossword"},
    {"level1", "verb_choose"}, {"level1", "verb_derive"},  {"level1", "verb_opp"},
    {"level2", "match_pool"},  {"level2", "number_pairs"}, {"level2", "crossword"},
    {"level2", "verb_choose"}, {"level2", "verb_derive"},  {"level2", "verb_opp"},
};

// Pools whose rows are plain strings, shown in a single column.
const std::vector<Place> TEXT_POOLS = {
    {"questions"},
    {"level1", "filltext", "sent"},
    {"level1", "filltext", "bank"},
    {"level1", "filltext", "ans"},
    {"level1", "verb_cloze", "bank"},
    {"level1", "verb_cloze", "ans"},
    {"level2", "filltext", "sent"},
    {"level2", "filltext", "bank"},
    {"level2", "filltext", "ans"},
    {"level2", "verb_cloze", "bank"},
    {"level2", "verb_cloze", "ans"},
};

// The words of a table's cell that the dictionary and the template do not know.
QStringList unknown_in(QTableView& view, int row, int column) {
    // The cast is to a reference, so it throws std::bad_cast if the view ever gets another model,
    // such as a proxy. It must not be read as a check that may quietly fail.
    const auto& model = dynamic_cast<const PoolModel&>(*view.model());
    QStringList words;
    // The words come in the order the model gives them, and an empty list means nothing is marked.
    // After an edit, callers wait for the first mark with QTRY_COMPARE before they compare other
    // cells directly.
    for (const WordPlace& word : model.unknown_words(model.index(row, column))) {
        words << word.word;
    }
    return words;
}

// Right-clicks `widget` at `point` (of its viewport, for a table or a text box) and, in the menu
// that opens, triggers the action named `name` (with `text`, when one is given). Gives back the
// texts of the menu's actions; none when no menu opened.
QStringList choose_in_menu(QWidget& widget, QPoint point, const QString& name,
                           const QString& text = {}) {
    // The callback below fills this local by reference, so it has to run before the function
    // returns. The processEvents() at the end is its last chance.
    QStringList texts;
    // Armed before the signal is emitted: a menu that runs its own event loop would hold the emit
    // below, and only a callback already waiting can then work the menu.
    QTimer::singleShot(0, &widget, [&] {
        // Null when the widget opened no menu; the list of texts then stays empty, which is what
        // callers compare with for a cell that has nothing to offer.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            texts << action->text();
            // Several suggestions share one object name, so the text tells them apart. Without a
            // text the last action of that name is taken, as the loop goes on to gather the
            // remaining texts.
            if (action->objectName() == name && (text.isEmpty() || action->text() == text)) {
                chosen = action;
            }
        }
        if (chosen != nullptr) {
            chosen->trigger();
        }
        // Closed even when nothing was chosen; otherwise a menu with its own event loop would
        // never give control back to the emit.
        menu->close();
    });
    // The signal is emitted directly, with no mouse event, so this says nothing of whether the
    // widget's context menu policy would let a real right click through.
    emit widget.customContextMenuRequested(point);
    QCoreApplication::processEvents();
    return texts;
}

// The middle of a cell, where a right click lands on its one word.
QPoint middle_of(QTableView& view, int row, int column) {
    // visualRect() is in the viewport's coordinates, the ones choose_in_menu takes. The table's
    // page should be shown first, as the rectangle depends on the layout.
    return view.visualRect(view.model()->index(row, column)).center();
}

// The parts of a text box's line that are underlined as misspelt: "start+length".
QStringList waves_in(QPlainTextEdit& box, int line) {
    QStringList waves;
    // The underlines are read from the block's layout, where a highlighter puts its extra formats;
    // they are not part of the document's own character formats. In "Той отиде в паркъ." the last
    // word starts after 4 + 6 + 2 characters and has five letters, which gives "12+5".
    for (const auto& range : box.document()->findBlockByNumber(line).layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
            waves << QString("%1+%2").arg(range.start).arg(range.length);
        }
    }
    return waves;
}

}  // namespace

// Qt Test runs the private slots in the order they stand, and a slot with the suffix _data fills
// the rows for the slot of the same name. Each test makes its own TestWindow, so no template text,
// history or shown page passes from one to the next.
class TablesTest : public QObject {
    Q_OBJECT

  private slots:
    // The tables are many: the window opens without them and builds them when they are first
    // shown, from the editor text as it stands then.
    void are_built_when_first_shown_from_the_text_then() {
        TestWindow t;
        QCOMPARE(t.window.findChild<QWidget*>("tables"), nullptr);
        Json edited = DEFAULT_TEMPLATE();
        edited["questions"][0] = "Кой пише?";
        // Changed while the tables do not exist yet, so the new question in row 0 below can only
        // come from a build that reads the editor at that moment.
        t.set_editor_text(qt(template_json_text(edited)));
        show_tables(t);
        QVERIFY(t.window.findChild<QWidget*>("tables") != nullptr);
        QCOMPARE(cell(table(t, {"questions"}), 0, 0), "Кой пише?");
    }

    void every_pool_shows_the_built_in_rows() {
        TestWindow t;
        show_tables(t);
        const Json& tpl = DEFAULT_TEMPLATE();
        for (const Place& place : TWO_COLUMN_POOLS) {
            QTableView& view = table(t, place);
            // The counts are compared first, since the loop below runs over the rows shown and
            // would pass over missing ones. The cast is there because QCOMPARE wants the same type
            // on both sides.
            QCOMPARE(view.model()->rowCount(), static_cast<int>(row_count(tpl, place)));
            for (int row = 0; row < view.model()->rowCount(); ++row) {
                const Json& pair = *row_value(tpl, place, row);
                QCOMPARE(cell(view, row, 0), qt(pair[0]));
                // The kind of a matching-task word shows by its name.
                QCOMPARE(cell(view, row, 1),
                         place.back() == "match_pool" ? tag_name(pair[1]) : qt(pair[1]));
            }
        }
        for (const Place& place : TEXT_POOLS) {
            QTableView& view = table(t, place);
            QCOMPARE(view.model()->rowCount(), static_cast<int>(row_count(tpl, place)));
            for (int row = 0; row < view.model()->rowCount(); ++row) {
                QCOMPARE(cell(view, row, 0), qt(*row_value(tpl, place, row)));
            }
        }
        for (const char* level : {"level1", "level2"}) {
            QTableView& ortho = table(t, {level, "ortho_words"});
            QTableView& order = table(t, {level, "order_sentences"});
            QCOMPARE(ortho.model()->rowCount(), 6);
            QCOMPARE(order.model()->rowCount(), 6);
            for (int row = 0; row < 6; ++row) {
                // A stored row is [pattern, letter, word], and the table shows it the other way
                // round. For ["яб__лка", "ъ", "ябълка"] the columns are "ябълка", "ъ" and
                // "яб__лка".
                const Json& triple = tpl[level]["ortho_words"][row];
                QCOMPARE(cell(ortho, row, 0), qt(triple[2]));
                QCOMPARE(cell(ortho, row, 1), qt(triple[1]));
                QCOMPARE(cell(ortho, row, 2), qt(triple[0]));
                const auto& entry =
                    tpl[level]["order_sentences"][row].get_ref<const std::string&>();
                // Column 0 is the sentence joined from its parts, column 1 the stored text with
                // its bars: "Днес валя сняг!" beside "Днес | валя | сняг!".
                QCOMPARE(cell(order, row, 0), qt(order_sentence(entry)));
                QCOMPARE(cell(order, row, 1), qt(entry));
            }
            // The texts stand on real lines.
            QCOMPARE(text_box(t, {level, "verb_copy_text"}).document()->blockCount(), 3);
            QCOMPARE(text_box(t, {level, "verb_copy_text"}).toPlainText(),
                     qt(tpl[level]["verb_copy_text"]));
            QCOMPARE(text_box(t, {level, "verb_cloze", "text"}).toPlainText(),
                     qt(tpl[level]["verb_cloze"]["text"]));
        }
        QCOMPARE(t.find<QLabel>("tables_validation").text(), "Шаблонът изглежда валиден ✅");
    }

    // The names are written out here because every_pool_shows_the_built_in_rows takes its expected
    // text from tag_name() itself and would not notice a wrong name.
    void match_kinds_show_by_name() {
        TestWindow t;
        show_tables(t);
        QTableView& view = table(t, {"level1", "match_pool"});
        QCOMPARE(cell(view, 0, 1), "съществително");
        QCOMPARE(cell(view, 9, 1), "прилагателно, ж. р.");
    }

    void match_kind_is_chosen_from_the_kinds_in_use() {
        Json tpl = DEFAULT_TEMPLATE();
        // "verb" is put in level 2 only, while the list is opened in level 1: the kinds on offer
        // are gathered from both levels.
        tpl["level2"]["match_pool"][0][1] = "verb";
        TestWindow t;
        t.set_editor_text(qt(template_json_text(tpl)));
        show_tables(t);
        QTableView& view = table(t, {"level1", "match_pool"});
        select(view, 0, 1);
        QTest::keyClick(&view, Qt::Key_F2);
        auto* kinds = view.viewport()->findChild<QComboBox*>("tag_choice");
        QVERIFY(kinds != nullptr);
        QStringList offered;
        for (int i = 0; i < kinds->count(); ++i) {
            // An item's data is the tag that goes into the JSON text; its visible text is the
            // Bulgarian name.
            offered << kinds->itemData(i).toString();
        }
        QCOMPARE(offered, (QStringList{"noun", "adj_m", "adj_f", "adj_n", "adj_pl", "verb"}));
        QCOMPARE(kinds->currentData().toString(), "noun");
        // Index 4 in the list compared above is "adj_pl". Return then commits the choice, and the
        // event loop has to turn before the cell and the text hold it.
        kinds->setCurrentIndex(4);
        QTest::keyClick(kinds, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(cell(view, 0, 1), "прилагателно, мн. ч.");
        QCOMPARE(json_of(t)["level1"]["match_pool"][0], Json::parse(R"(["книга", "adj_pl"])"));
    }

    // Follows an edit all the way: keys typed into cells and a text box, the JSON text in the
    // editor, the applied template, and the template that a generation receives. The expected
    // template is built by hand from the default one, so any other member changed on the way fails
    // the comparison as well.
    void a_teacher_changes_words_sentence_and_text_then_generates() {
        TestWindow t;
        show_tables(t);
        type_into(table(t, {"level1", "crossword"}), 0, 0, "слон");
        type_into(table(t, {"level1", "crossword"}), 0, 1, "Голямо животно с хобот.");
        type_into(table(t, {"level1", "filltext", "sent"}), 1, 0, "Котката пие __________.");
        QPlainTextEdit& copy = text_box(t, {"level2", "verb_copy_text"});
        copy.setFocus();
        // The whole old text is selected so that the first typed character replaces it.
        copy.selectAll();
        type_text(&copy, "Първи ред на текста.");
        // Return starts a new paragraph in the box, which must become "\n" inside the one JSON
        // string.
        QTest::keyClick(&copy, Qt::Key_Return);
        type_text(&copy, "Втори ред.");

        Json expected = DEFAULT_TEMPLATE();
        expected["level1"]["crossword"][0] = {"слон", "Голямо животно с хобот."};
        expected["level1"]["filltext"]["sent"][1] = "Котката пие __________.";
        expected["level2"]["verb_copy_text"] = "Първи ред на текста.\nВтори ред.";
        // Compared as text, so the layout the program writes counts too, not only the values.
        QCOMPARE(t.editor_text(), qt(template_json_text(expected)));

        t.click("btn_apply");
        QCOMPARE(t.dialogs.boxes.back().title, "Готово");
        t.generate_into("/tmp/out.pdf");
        QCOMPARE(t.generations.size(), 1u);
        // The recorded generation must hold the four edited values and otherwise the default
        // template.
        QVERIFY(t.generations[0].tpl == expected);
    }

    void validate_from_the_tables_uses_the_same_rules() {
        TestWindow t;
        show_tables(t);
        QTableView& view = table(t, {"level2", "verb_opp"});
        // Row 5 is the last of six pairs and six is the least allowed, so this one deletion leaves
        // five and breaks the rule.
        select(view, 5, 0);
        QTest::keyClick(&view, Qt::Key_Delete);
        // The dialogs name the section by its path in the JSON text, while the label over the
        // tables uses the titles of the list at the left. The rule's wording after the name is the
        // same in both.
        const QString message = "level2.verb_opp трябва да има поне 6 елемента.";
        // Over the tables the section is named as the list at the left names it.
        QCOMPARE(t.find<QLabel>("tables_validation").text(),
                 "Ниво 2 (по-трудно) › Глаголи: противоположни: трябва да има поне 6 елемента.");
        t.click("btn_validate");
        t.click("btn_apply");
        // The whole list is compared, so a box too many fails the test as well as a wrong one.
        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{{ShownBox::Error, "Валидиране", message},
                                        {ShownBox::Error, "Невалиден шаблон", message}}));
    }

    void ortho_pattern_comes_from_the_word_and_the_clicked_letter() {
        TestWindow t;
        show_tables(t);
        QTableView& view = table(t, {"level1", "ortho_words"});
        // The six built-in rows are 0 to 5; Insert puts the new one under the current row, at 6.
        select(view, 5, 0);
        QTest::keyClick(&view, Qt::Key_Insert);
        QCOMPARE(view.currentIndex().row(), 6);
        type_into(view, 6, 0, "ябълка");
        // Until a letter is picked, the pattern is simply the whole word with no gap, and the
        // tooltip checked next tells the user about it.
        QCOMPARE(cell(view, 6, 2), "ябълка");
        QVERIFY(!view.model()->index(6, 2).data(Qt::ToolTipRole).toString().isEmpty());

        // The letter buttons belong to the word of the current row, so row 6 is made current again
        // after the typing.
        view.setCurrentIndex(view.model()->index(6, 0));
        auto& letters = t.find<QWidget>("letters_level1_ortho_words");
        // Counted from zero: "я" is 0, "б" is 1 and "ъ" is 2.
        QPushButton* third = letter_button(letters, 2);
        QVERIFY(third != nullptr);
        QCOMPARE(third->text(), "ъ");
        QTest::mouseClick(third, Qt::LeftButton);
        QCOMPARE(cell(view, 6, 1), "ъ");
        // The two underscores stand for the one missing letter: "яб" + "__" + "лка".
        QCOMPARE(cell(view, 6, 2), "яб__лка");
        QVERIFY(view.model()->index(6, 2).data(Qt::ToolTipRole).toString().isEmpty());
        QCOMPARE(json_of(t)["level1"]["ortho_words"][6],
                 Json::parse(R"(["яб__лка", "ъ", "ябълка"])"));
        // The button is looked up again, because `third` may have been replaced when the row
        // changed.
        QVERIFY(letter_button(letters, 2)->isChecked());

        // Another word keeps the place of its missing letter.
        type_into(view, 6, 0, "слънце");
        // Position 2 of "слънце" is again "ъ", so the gap falls after "сл". The letter column must
        // agree with the new word, not just stay as it was.
        QCOMPARE(cell(view, 6, 2), "сл__нце");
        QCOMPARE(cell(view, 6, 1), "ъ");
    }

    // The two columns are two ways to edit one stored string: column 0 takes a plain sentence and
    // splits it, column 1 takes the parts with their bars.
    void order_sentence_typed_as_usual_is_split_into_parts() {
        TestWindow t;
        show_tables(t);
        QTableView& view = table(t, {"level2", "order_sentences"});
        // The run of three spaces must not make empty parts. The split is at spaces only, so "!"
        // stays with its word in "сняг!".
        type_into(view, 2, 0, "Днес   валя сняг!");
        QCOMPARE(cell(view, 2, 1), "Днес | валя | сняг!");
        QCOMPARE(cell(view, 2, 0), "Днес валя сняг!");
        // Here the bars decide the parts, so "?" stands alone. Bars typed without spaces are
        // stored as " | ".
        type_into(view, 3, 1, "Кой|е|там|?");
        QCOMPARE(cell(view, 3, 1), "Кой | е | там | ?");
        QCOMPARE(json_of(t)["level2"]["order_sentences"][2], "Днес | валя | сняг!");
        QCOMPARE(json_of(t)["level2"]["order_sentences"][3], "Кой | е | там | ?");
    }

    void crossword_word_too_long_for_the_grid_is_marked() {
        TestWindow t;
        show_tables(t);
        QTableView& view = table(t, {"level2", "crossword"});
        type_into(view, 0, 0, "самолетът");  // nine letters fit
        QVERIFY(view.model()->index(0, 0).data(Qt::ToolTipRole).toString().isEmpty());
        // Eleven letters, two more than the grid takes.
        type_into(view, 0, 0, "велосипедче");
        QCOMPARE(view.model()->index(0, 0).data(Qt::ToolTipRole).toString(),
                 "Думата е по-дълга от 9 букви: не се побира в кръстословицата.");
        // The background is checked besides the tooltip, since a tooltip alone shows nothing until
        // the mouse rests on the cell.
        QVERIFY(view.model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    }

    void counts_turn_red_below_the_least_data() {
        // A row holds the JSON pointer of the list, the least number of rows, the object name of
        // the count's label, and the full message expected over the tables when one row is
        // missing.
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<int>("least");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::newRow("match_pool")
            << "/level1/match_pool" << 12 << "count_level1_match_pool"
            << "Ниво 1 (по-лесно) › Свържи с въпроса: трябва да има поне 12 елемента.";
        QTest::newRow("number_pairs")
            << "/level2/number_pairs" << 4 << "count_level2_number_pairs"
            << "Ниво 2 (по-трудно) › Единствено и множествено: трябва да има поне 4 "
               "двойки.";
        // Only the answers are cut, yet the message speaks of sentences and answers together, as
        // one rule covers both lists.
        QTest::newRow("filltext.ans")
            << "/level1/filltext/ans" << 3 << "count_level1_filltext_ans"
            << "Ниво 1 (по-лесно) › Попълни изреченията: трябва да има поне 3 изречения и 3 "
               "отговора.";
        QTest::newRow("verb_derive")
            << "/level1/verb_derive" << 8 << "count_level1_verb_derive"
            << "Ниво 1 (по-лесно) › Глаголи: образувай: трябва да има поне 8 елемента.";
        QTest::newRow("verb_cloze.bank")
            << "/level2/verb_cloze/bank" << 6 << "count_level2_verb_cloze_bank"
            << "Ниво 2 (по-трудно) › Глаголи: текст: трябва да има поне 6 думи.";
        // With a least of 1 the short case is an empty list, and the message asks for a list that
        // is not empty instead of giving a number.
        QTest::newRow("questions") << "/questions" << 1 << "count_questions"
                                   << "Въпроси (двете нива): трябва да е непразен списък.";
    }

    // Runs each rule on both sides of its limit. For "match_pool" that is 11 rows, which must be
    // red, and 12, which must not.
    void counts_turn_red_below_the_least() {
        QFETCH(QString, pointer);
        QFETCH(int, least);
        QFETCH(QString, label);
        QFETCH(QString, message);
        for (const int rows : {least - 1, least}) {
            Json tpl = DEFAULT_TEMPLATE();
            // resize() cuts a longer list and would fill a shorter one with "дума". If the pointer
            // leads to no array, get_ref() throws, so a mistyped pointer cannot pass for an empty
            // list.
            tpl[Json::json_pointer(pointer.toStdString())].get_ref<Json::array_t&>().resize(rows,
                                                                                            "дума");
            TestWindow t;
            t.set_editor_text(qt(template_json_text(tpl)));
            show_tables(t);
            QLabel& count = t.find<QLabel>(label.toUtf8());
            // For 11 rows of 12 the label reads "11 / поне 12".
            QCOMPARE(count.text(), QString("%1 / поне %2").arg(rows).arg(least));
            QCOMPARE(count.property("short").toBool(), rows < least);
            // A style sheet's colours reach a widget's palette only when it is polished, and this
            // label's page may not have been shown yet. Without the call the palette could still
            // hold the default colour.
            count.ensurePolished();
            QCOMPARE(count.palette().color(count.foregroundRole()).name(),
                     rows < least ? "#f87171" : "#94a3b8");
            // The page's entry in the list at the left is red too.
            show_page_of(t, count);
            // Showing the page has made its entry the current one, so the entry is reached without
            // searching the tree.
            QTreeWidgetItem* entry = t.find<QTreeWidget>("tables_nav").currentItem();
            // Compared as two booleans, so the entry must be red when the list is short and must
            // not be red when it is just long enough.
            QCOMPARE(entry->foreground(0).color() == QColor("#B91C1C"), rows < least);
            QCOMPARE(t.find<QLabel>("tables_validation").text(),
                     rows < least ? message : "Шаблонът изглежда валиден ✅");
        }
    }

    void copy_text_counts_its_characters() {
        Json tpl = DEFAULT_TEMPLATE();
        // The spaces and the line break around the text do not count. "Кратък текст." is 6 + 1 + 6
        // = 13 characters; counting its UTF-8 bytes would give 24.
        tpl["level1"]["verb_copy_text"] = "  Кратък текст.\n  ";
        TestWindow t;
        t.set_editor_text(qt(template_json_text(tpl)));
        show_tables(t);
        QLabel& count = t.find<QLabel>("count_level1_verb_copy_text");
        QCOMPARE(count.text(), "13 / поне 20 знака");
        QVERIFY(count.property("short").toBool());
    }

    void members_the_tables_do_not_show_are_kept_in_their_order() {
        // The members stand in another order than the default template's. Some are unknown to the
        // tables, two rows have a third element, and "questions" is missing altogether, which must
        // not keep the other tables from being edited.
        const QString text = R"({
  "extra": "first",
  "level2": {"note": [1, 2.5, null], "match_pool": [["площад", "noun", "бележка"]]},
  "meta": {"name": "свой"},
  "level1": {"crossword": [["котка", "Мяука.", {"x": true}]], "zz": {}}
})";
        TestWindow t;
        t.set_editor_text(text);
        show_tables(t);
        QCOMPARE(t.find<QLabel>("tables_validation").text(), "Липсват ключове: questions");
        // The edited row is ["котка", "Мяука.", {"x": true}]. Only element 1 may change, and the
        // object after it has to survive the write.
        type_into(table(t, {"level1", "crossword"}), 0, 1, "Домашно животно.");
        type_into(table(t, {"level2", "match_pool"}), 0, 0, "площадка");

        Json expected = parse_editor_text(text.toStdString());
        expected["level1"]["crossword"][0][1] = "Домашно животно.";
        expected["level2"]["match_pool"][0][0] = "площадка";
        QCOMPARE(t.editor_text(), qt(template_json_text(expected)));
        // The comparison above would also pass if both sides had their members sorted alike, so
        // the order is checked here against a literal text.
        QVERIFY(t.editor_text().startsWith(
            "{\n  \"extra\": \"first\",\n  \"level2\": {\n    \"note\""));
    }

    void lists_and_texts_of_the_wrong_kind_are_shown_empty_and_left_alone() {
        // Each member is wrong in its own way: "questions" is an object, "level1" is a list where
        // an object belongs, and "level2" is a proper object with a string in place of one list.
        const QString text =
            R"({"meta": 1, "questions": {"q": 1}, "level1": [1, 2], "level2": {"crossword": "x"}})";
        TestWindow t;
        t.set_editor_text(text);
        show_tables(t);
        QCOMPARE(t.find<QLabel>("tables_validation").text(),
                 "Въпроси (двете нива): трябва да е непразен списък.");
        QCOMPARE(table(t, {"questions"}).model()->rowCount(), 0);
        // Adding a row to these would have to overwrite what the user wrote there, so the buttons
        // are disabled.
        QVERIFY(!t.find<QPushButton>("add_questions").isEnabled());
        QVERIFY(!t.find<QPushButton>("add_level1_match_pool").isEnabled());
        QVERIFY(!t.find<QPushButton>("add_level2_crossword").isEnabled());
        // A list has no place for a member named "verb_copy_text", so the box for level 1 is
        // disabled. Level 2 is an object that merely lacks the member, and its box can create it.
        QVERIFY(!text_box(t, {"level1", "verb_copy_text"}).isEnabled());
        QVERIFY(text_box(t, {"level2", "verb_copy_text"}).isEnabled());

        // A list that is missing from a level object is made by its first row.
        QTableView& opposites = table(t, {"level2", "verb_opp"});
        // The table is empty, so there is no current cell to select; the focus is enough for
        // Insert.
        opposites.setFocus();
        QTest::keyClick(&opposites, Qt::Key_Insert);
        Json expected = parse_editor_text(text.toStdString());
        // Json::array is spelled out at both depths, because nlohmann's braces would read a list
        // holding one pair of strings as an object with one member.
        expected["level2"]["verb_opp"] = Json::array({Json::array({"", ""})});
        QCOMPARE(json_of(t), expected);
        // The undo has to remove the member itself; an empty list left behind would fail the next
        // comparison.
        QTest::keyClick(&opposites, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(json_of(t), parse_editor_text(text.toStdString()));
    }

    void switching_back_without_edits_leaves_the_text_byte_for_byte() {
        TestWindow t;
        // Spaces, line breaks and a final newline unlike the program's own layout, so any
        // rewriting would show.
        const QString text = "\n { \"meta\":{},\"questions\" : [\"Кой?\"],\n\"level1\":1 }  \n";
        t.set_editor_text(text);
        show_tables(t);
        // Makes sure the tables really opened; had the view been refused, the unchanged text below
        // would prove nothing.
        QCOMPARE(t.find<QTabWidget>("editor_views").currentIndex(), TABLES_VIEW);
        table(t, {"questions"});
        t.find<QTabWidget>("editor_views").setCurrentIndex(0);
        QCOMPARE(t.editor_text(), text);

        // The same with the built-in template, compared with its stored text and not with a newly
        // written one.
        TestWindow built_in;
        show_tables(built_in);
        built_in.find<QTabWidget>("editor_views").setCurrentIndex(0);
        QCOMPARE(built_in.editor_text(), qt(std::string(default_template_text())));
    }

    void undo_and_redo_take_back_table_edits_in_order() {
        TestWindow t;
        show_tables(t);
        const QString original = t.editor_text();
        QTableView& view = table(t, {"level1", "number_pairs"});
        type_into(view, 0, 1, "книжки");
        const QString after_typing = t.editor_text();
        // The Enter that ended the typing moved the current cell, so the row to delete is chosen
        // again.
        view.setCurrentIndex(view.model()->index(2, 0));
        QTest::keyClick(&view, Qt::Key_Delete);
        QCOMPARE(view.model()->rowCount(), 7);

        // Undo runs backwards: the first Ctrl+Z brings back the deleted row, with the typed word
        // still in place, and the second takes back the word.
        QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(view.model()->rowCount(), 8);
        QCOMPARE(t.editor_text(), after_typing);
        QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell(view, 0, 1), "книги");
        QCOMPARE(t.editor_text(), original);
        // Only one of the two undone steps is redone, so the typed word returns while the row
        // stays.
        QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(cell(view, 0, 1), "книжки");
        QCOMPARE(t.editor_text(), after_typing);
    }

    // A long text that is not as the program writes it is written anew by slices after a table
    // edit: the tables stay as edited, the text follows them, and the edit counts as unsaved.
    void a_cell_edit_rewrites_a_long_text_by_slices() {
        Json tpl = DEFAULT_TEMPLATE();
        for (int i = 0; i < LONG_POOL; ++i) {
            tpl["questions"].push_back("Въпрос " + std::to_string(i) + "?");
        }
        TestWindow t;
        // dump() without an indent puts everything on one line, unlike template_json_text(), so
        // after an edit the whole text must be written anew, not just the changed row.
        t.set_editor_text(qt(tpl.dump()));
        show_tables(t);
        QTableView& view = table(t, {"questions"});
        // A text of this length also takes several turns of the event loop to be read into the
        // tables, and they stay disabled until then.
        QTRY_VERIFY(view.isEnabled());
        // Set through the model and not typed, because type_into() turns the event loop and the
        // rewriting could end before the progress bar is looked at.
        view.model()->setData(view.model()->index(0, 0), "Кой е?", Qt::EditRole);
        QVERIFY(t.find<QProgressBar>("editor_progress").isVisible());

        tpl["questions"][0] = "Кой е?";
        // The tables are enabled again once the rewriting has ended; the editor's text is complete
        // only from then on.
        QTRY_VERIFY(view.isEnabled());
        QCOMPARE(t.editor_text(), qt(template_json_text(tpl)));
        QVERIFY(t.find<QPlainTextEdit>("editor").document()->isModified());
        QCOMPARE(view.model()->index(0, 0).data().toString(), "Кой е?");
        QCOMPARE(t.find<QTabWidget>("editor_views").currentIndex(), TABLES_VIEW);
    }

    void a_cell_edit_keeps_only_its_row_for_undo_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // The first and last rows of lists at every depth: the rows around them keep their
        // commas and brackets.
        QTest::newRow("first question") << QStringList{"questions"} << 0 << 0 << "Кое?";
        QTest::newRow("last pair of the template")
            << QStringList{"level2", "verb_opp"} << 5 << 1 << "спи";
        QTest::newRow("a word bank inside an object")
            << QStringList{"level1", "filltext", "bank"} << 2 << 0 << "мляко";
        QTest::newRow("a text with quotes and a backslash")
            << QStringList{"level1", "crossword"} << 3 << 1 << "„кон“ \\ \"к\"";
    }

    // The edit must change one row of the text and leave the rest as the program writes it. One
    // entry in the history must then be enough to go back and forth to the exact texts.
    void a_cell_edit_keeps_only_its_row_for_undo() {
        QFETCH(QStringList, names);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        Place place;
        for (const QString& name : names) {
            place.push_back(name.toStdString());
        }
        TestWindow t;
        show_tables(t);
        const QString original = t.editor_text();
        QTableView& view = table(t, place);
        // Goes through the model directly, so that exactly one edit reaches the history, without
        // an editor's own steps.
        view.model()->setData(view.model()->index(row, column), text, Qt::EditRole);

        Json expected = DEFAULT_TEMPLATE();
        Json* changed = row_value(expected, place, row);
        // In a table of one column the row is itself the string, so it is replaced whole; in a
        // table of pairs only the element of that column is. `changed` points into `expected` and
        // is read again below, so `expected` must not gain or lose rows in between.
        set_element_text(*changed, view.model()->columnCount() == 1 ? WHOLE_ROW : column,
                         text.toStdString());
        QCOMPARE(t.editor_text(), qt(template_json_text(expected)));

        // The history holds the row before and after, not the template.
        auto& history = t.window.findChild<TemplateDocument*>()->history();
        QCOMPARE(history.count(), 1);
        // dynamic_cast on a pointer gives null for another kind of command, which the next line
        // checks before the parts are read.
        const auto* edit = dynamic_cast<const PartEdit*>(history.command(0));
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->part(), row_part(place, row));
        QVERIFY(edit->before() == *row_value(DEFAULT_TEMPLATE(), place, row));
        QVERIFY(edit->after() == *changed);

        // Taken back and done again from the stored row alone, both times to the very same text.
        history.undo();
        QCOMPARE(t.editor_text(), original);
        history.redo();
        QCOMPARE(t.editor_text(), qt(template_json_text(expected)));
    }

    void the_history_forgets_the_oldest_edits() {
        TestWindow t;
        show_tables(t);
        QTableView& view = table(t, {"level1", "verb_derive"});
        // Ten edits more than the history keeps. They all change one cell, and they must stay
        // separate entries: if they were merged, the count below would fall short of the limit.
        const int edits = TemplateDocument::UNDO_LIMIT + 10;
        for (int i = 0; i < edits; ++i) {
            view.model()->setData(view.model()->index(0, 0), QString::number(i), Qt::EditRole);
        }
        auto& history = t.window.findChild<TemplateDocument*>()->history();
        QCOMPARE(history.count(), TemplateDocument::UNDO_LIMIT);
        while (history.canUndo()) {
            history.undo();
        }
        // The edits write "0", "1", "2" and so on. The ten oldest, "0" to "9", are forgotten, so
        // undoing all the others stops at what the last forgotten one had written: "9".
        QCOMPARE(cell(view, 0, 0), "9");
    }

    void typing_in_a_text_box_is_undone_as_one_edit() {
        TestWindow t;
        show_tables(t);
        QPlainTextEdit& box = text_box(t, {"level1", "verb_cloze", "text"});
        const QString before = box.toPlainText();
        box.setFocus();
        box.moveCursor(QTextCursor::End);
        // Six key events, each of which changes the template, yet the single Ctrl+Z below has to
        // take back all six.
        type_text(&box, " Край.");
        QCOMPARE(json_of(t)["level1"]["verb_cloze"]["text"], (before + " Край.").toStdString());
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.toPlainText(), before);
        QCOMPARE(t.editor_text(), qt(template_json_text(DEFAULT_TEMPLATE())));
    }

    // A row added after the last one shown is scrolled into view whole, by the button as by
    // Insert, not left half under the table's bottom edge.
    void a_new_row_is_scrolled_into_view_data() {
        // The pool's name with its steps already joined, as it ends the object names of both the
        // table and its add button.
        QTest::addColumn<QString>("pool");
        QTest::addColumn<bool>("by_key");
        QTest::newRow("level 1, button") << "level1_match_pool" << false;
        QTest::newRow("level 2, button") << "level2_match_pool" << false;
        QTest::newRow("level 2, Insert") << "level2_match_pool" << true;
    }

    void a_new_row_is_scrolled_into_view() {
        QFETCH(QString, pool);
        QFETCH(bool, by_key);
        TestWindow t;
        show_tables(t);
        auto& view = t.find<QTableView>(("table_" + pool).toUtf8());
        show_page_of(t, view);
        // The checks below rest on real sizes, and the viewport's height is settled only when the
        // window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const int last = view.model()->rowCount() - 1;
        // Making the last row current scrolls the table to its end, which the next check confirms
        // by row 0 being out of view.
        select(view, last, 0);
        // More rows than the table shows at once.
        QVERIFY(!view.viewport()->rect().contains(view.visualRect(view.model()->index(0, 0))));
        if (by_key) {
            QTest::keyClick(&view, Qt::Key_Insert);
        } else {
            QTest::mouseClick(&t.find<QPushButton>(("add_" + pool).toUtf8()), Qt::LeftButton);
        }
        // The new row goes under the current one and becomes current itself, so its rectangle can
        // be read from currentIndex().
        QCOMPARE(view.currentIndex().row(), last + 1);
        const QRect new_row = view.visualRect(view.currentIndex());
        QVERIFY2(view.viewport()->rect().contains(new_row),
                 qPrintable(QString("row at %1..%2, viewport to %3")
                                .arg(new_row.top())
                                .arg(new_row.bottom())
                                .arg(view.viewport()->rect().bottom())));
    }

    // Follows one row through keys and buttons: from 0 to 1 by Alt+Down, to 2 by the button, then
    // a new row under it at 3. The selection has to travel with the moved row, or the next step
    // would act on another one.
    void rows_are_added_deleted_and_moved_with_buttons_and_keys() {
        TestWindow t;
        show_tables(t);
        QTableView& view = table(t, {"level1", "verb_opp"});
        select(view, 0, 0);
        QTest::keyClick(&view, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(view.currentIndex().row(), 1);
        QTest::mouseClick(&t.find<QPushButton>("down_level1_verb_opp"), Qt::LeftButton);
        QCOMPARE(view.currentIndex().row(), 2);
        QTest::mouseClick(&t.find<QPushButton>("add_level1_verb_opp"), Qt::LeftButton);
        QCOMPARE(view.currentIndex().row(), 3);
        type_into(view, 3, 0, "пее");

        Json expected = DEFAULT_TEMPLATE();
        auto& rows = expected["level1"]["verb_opp"];
        // Copied, not referred to, as the row is erased on the next line.
        const Json first = rows[0];
        rows.erase(0);
        // The list is one shorter after the erase, and begin() + 2 puts the row exactly at index
        // 2, where the two moves left it.
        rows.insert(rows.begin() + 2, first);
        rows.insert(rows.begin() + 3, Json::array({"пее", ""}));
        QCOMPARE(json_of(t)["level1"]["verb_opp"], rows);

        // Column 1 is chosen on purpose: the deletion and the move must both keep the column, as
        // the last line checks.
        view.setCurrentIndex(view.model()->index(3, 1));
        QTest::mouseClick(&t.find<QPushButton>("delete_level1_verb_opp"), Qt::LeftButton);
        QTest::keyClick(&view, Qt::Key_Up, Qt::AltModifier);
        rows.erase(3);
        // After the deletion the row that followed stands at 3 and is current, so Alt+Up swaps it
        // with row 2.
        std::swap(rows[2], rows[3]);
        QCOMPARE(json_of(t)["level1"]["verb_opp"], rows);
        QCOMPARE(view.currentIndex(), view.model()->index(2, 1));
    }

    // A row deleted and the deletion undone leave the template as it was: the generation tab
    // has nothing to apply, and closing asks nothing.
    void a_deletion_undone_is_no_change() {
        TestWindow t;
        show_tables(t);
        QTableView& view = table(t, {"level1", "verb_opp"});
        select(view, 0, 0);
        QTest::mouseClick(&t.find<QPushButton>("delete_level1_verb_opp"), Qt::LeftButton);
        auto& unapplied = t.find<QWidget>("unapplied_row");
        // The notice follows the text with a delay, hence the waiting. It belongs to a tab that is
        // not shown, so isVisible() would be false in either case; isHidden() tells whether the
        // notice itself was switched off.
        QTRY_VERIFY(!unapplied.isHidden());
        t.find<QAction>("tables_undo").trigger();
        QTRY_VERIFY(unapplied.isHidden());
        QVERIFY(t.window.close());
        QVERIFY(t.dialogs.boxes.empty());
    }

    // No heading is cut: every column but the last, which takes the rest, is as wide as its
    // heading's text.
    void headings_are_shown_whole() {
        TestWindow t;
        show_tables(t);
        const auto tables = t.window.findChildren<QTableView*>();
        // Without this the loop would pass when no table was found.
        QVERIFY(!tables.isEmpty());
        for (QTableView* view : tables) {
            QHeaderView& header = *view->horizontalHeader();
            for (int column = 0; column + 1 < header.count(); ++column) {
                const QString heading =
                    view->model()->headerData(column, Qt::Horizontal).toString();
                QVERIFY2(
                    header.sectionSize(column) >= header.fontMetrics().horizontalAdvance(heading),
                    qPrintable(view->objectName() + ": " + heading));
            }
        }
    }

    // Return moves down a row in the same column, both when it ends an edit (from 1 to 2) and when
    // no editor is open (from 2 to 3).
    void enter_moves_down_and_tab_moves_right() {
        TestWindow t;
        show_tables(t);
        QTableView& view = table(t, {"level1", "verb_derive"});
        type_into(view, 1, 0, "пазар");
        QCOMPARE(view.currentIndex(), view.model()->index(2, 0));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(view.currentIndex(), view.model()->index(3, 0));
        QTest::keyClick(&view, Qt::Key_Tab);
        QCOMPARE(view.currentIndex(), view.model()->index(3, 1));
    }

    void text_that_is_no_json_keeps_the_json_view() {
        TestWindow t;
        t.set_editor_text("{\"meta\": ");
        show_tables(t);
        // The switch is refused: the editor goes back to the JSON view and tells why in a single
        // box.
        QCOMPARE(t.find<QTabWidget>("editor_views").currentIndex(), 0);
        QCOMPARE(t.dialogs.boxes.size(), 1u);
        QCOMPARE(t.dialogs.boxes[0].title, "JSON грешка");
        // Only the beginning is fixed; the parser's own words about the place follow it.
        QVERIFY(t.dialogs.boxes[0].text.startsWith("Не мога да прочета JSON:\n\n"));
        QCOMPARE(t.editor_text(), "{\"meta\": ");
    }

    // Text that is no JSON, typed or loaded while the tables are shown: by the time a box tells
    // of it, nothing runs behind the box, the greyed tables do not call the template valid, and
    // the instructions are those of the view shown; afterwards the JSON view shows its own.
    void text_that_is_no_json_leaves_no_stale_state_data() {
        QTest::addColumn<bool>("loaded");  // from a file, or put in the editor
        QTest::newRow("put in the editor") << false;
        QTest::newRow("loaded from a file") << true;
    }

    void text_that_is_no_json_leaves_no_stale_state() {
        QFETCH(bool, loaded);
        const TempDir dir;
        write_bytes(dir / "broken.json", "{\"meta\": ");
        TestWindow t;
        auto& views = t.find<QTabWidget>("editor_views");
        auto& instructions = t.find<QLabel>("instructions");
        // Both views' instructions are noted while all is well, to be compared with what is shown
        // behind the box later.
        const QString json_instructions = instructions.text();
        show_tables(t);
        const QString tables_instructions = instructions.text();
        auto& validation = t.find<QLabel>("tables_validation");
        QCOMPARE(validation.text(), qt(std::string(VALID_TEMPLATE_MESSAGE)));
        QStringList behind_boxes;
        // Runs while a box is open, the only moment at which such a state could be seen. What is
        // wrong is gathered in a list and compared at the end, so a failure names all of it at
        // once.
        t.dialogs.while_box_shown = [&] {
            // Either view may stand behind the box; the label and the instructions only have to
            // agree with the one that does.
            const bool tables_shown = views.currentIndex() == TABLES_VIEW;
            if (t.find<QWidget>("editor_progress_row").isVisible()) {
                behind_boxes << "a progress bar";
            }
            if (tables_shown && validation.text() == qt(std::string(VALID_TEMPLATE_MESSAGE))) {
                behind_boxes << "tables that call the template valid";
            }
            if (instructions.text() != (tables_shown ? tables_instructions : json_instructions)) {
                behind_boxes << "the other view's instructions";
            }
        };
        if (loaded) {
            // The answer is set before the click, since the click is what asks for a file.
            t.dialogs.answer_file(qt((dir / "broken.json").string()));
            t.click("btn_load");
        } else {
            t.set_editor_text("{\"meta\": ");
        }
        // Waits for both: the box alone could come while the tab is still working, and an idle tab
        // alone could mean that nothing has begun.
        QTRY_VERIFY(!t.dialogs.boxes.empty() && !t.find<EditorTab>("tab_ed").is_busy());
        QCOMPARE(behind_boxes, QStringList());
        QCOMPARE(t.dialogs.boxes.size(), 1u);
        QCOMPARE(views.currentIndex(), 0);
        QCOMPARE(instructions.text(), json_instructions);
        QCOMPARE(t.editor_text(), "{\"meta\": ");
        // Shows that the file answer was really asked for, and so that the text came by way of
        // loading.
        QVERIFY(t.dialogs.script_used_up());
    }

    void restore_while_the_tables_are_shown_refreshes_them() {
        TestWindow t;
        show_tables(t);
        // The reference is used again after the restore, so the table must be refreshed in place
        // and not replaced by a new one.
        QTableView& view = table(t, {"level2", "verb_derive"});
        type_into(view, 0, 0, "пътешествие");
        t.click("btn_reset");
        QCOMPARE(t.find<QTabWidget>("editor_views").currentIndex(), TABLES_VIEW);
        QCOMPARE(cell(view, 0, 0), "път");
        QCOMPARE(t.editor_text(), qt(template_json_text(DEFAULT_TEMPLATE())));
        // The restore is not a table edit to take back.
        QVERIFY(!t.find<QAction>("tables_undo").isEnabled());
    }

    // The dictionary's guesses for a word it does not know are a right click away, and the
    // chosen one mends the word where it stands.
    void an_unknown_word_is_marked_and_mended_from_its_menu() {
        TestWindow t;
        show_tables(t);
        QTableView& view = table(t, {"level1", "crossword"});
        // "бряк" stands where the clue should have "бряг", the suggestion chosen below.
        type_into(view, 2, 1, "Тече и има бряк.");
        QTRY_COMPARE(unknown_in(view, 2, 1), QStringList{"бряк"});
        QVERIFY(view.model()
                    ->index(2, 1)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains("Непозната дума: „бряк“"));
        // The clue's other words, the word beside it and the other rows are known.
        QCOMPARE(unknown_in(view, 2, 0), QStringList{});
        QCOMPARE(unknown_in(view, 0, 1), QStringList{});
        // Other suggestions may be in the menu under the same name, so the wanted one is picked by
        // its text.
        const QStringList offered =
            choose_in_menu(view, middle_of(view, 2, 1), "spelling_suggestion", "бряг");
        QVERIFY(offered.contains("бряг"));
        QVERIFY(offered.contains("Добави към думите на шаблона"));
        // Only the marked word is replaced; the rest of the clue and its full stop stay.
        QCOMPARE(cell(view, 2, 1), "Тече и има бряг.");
        QCOMPARE(json_of(t)["level1"]["crossword"][2][1], "Тече и има бряг.");
        // Compared without waiting: the mark must be gone as soon as the word is mended.
        QCOMPARE(unknown_in(view, 2, 1), QStringList{});
        // A cell without an unknown word opens no menu.
        QCOMPARE(choose_in_menu(view, middle_of(view, 0, 1), "spelling_suggestion"), QStringList{});
    }

    // A word added to the template's own words is no longer marked anywhere; the list stands in
    // the template's meta, in the JSON text, and undo takes it back.
    void a_word_added_to_the_template_is_no_longer_marked() {
        // The same unknown word is typed into two tables, so that adding it from the menu of one
        // has to clear the mark in the other too.
        TestWindow t;
        show_tables(t);
        QTableView& bank = table(t, {"level2", "filltext", "bank"});
        type_into(bank, 3, 0, "бряк");
        QTableView& derive = table(t, {"level2", "verb_derive"});
        type_into(derive, 0, 0, "бряк");
        QTRY_COMPARE(unknown_in(derive, 0, 0), QStringList{"бряк"});
        choose_in_menu(derive, middle_of(derive, 0, 0), "spelling_add_word");
        // The new word goes after the two the default template already has.
        QCOMPARE(json_of(t)["meta"]["known_words"], Json::array({"Ян", "Никол", "бряк"}));
        QCOMPARE(unknown_in(derive, 0, 0), QStringList{});
        QCOMPARE(unknown_in(bank, 3, 0), QStringList{});
        t.find<QAction>("tables_undo").trigger();
        QCOMPARE(json_of(t)["meta"]["known_words"], Json::array({"Ян", "Никол"}));
        // The undo must bring the marks back as well as the list, and at once.
        QCOMPARE(unknown_in(bank, 3, 0), QStringList{"бряк"});
    }

    // Names are no typos: a capital inside a sentence, or in a list of words.
    void names_are_not_marked() {
        TestWindow t;
        show_tables(t);
        QTableView& sentences = table(t, {"level1", "filltext", "sent"});
        type_into(sentences, 0, 0, "Вчера Зайо и Пипи видяха __________.");
        QTableView& bank = table(t, {"level1", "filltext", "bank"});
        type_into(bank, 3, 0, "Пипи");
        // A capital at the start of a sentence says nothing about a name, so here "Зайо" is
        // marked. Waiting for this mark also shows that the check has run, without which the empty
        // lists below would mean little.
        type_into(sentences, 1, 0, "Зайо видя __________.");
        QTRY_COMPARE(unknown_in(sentences, 1, 0), QStringList{"Зайо"});
        QCOMPARE(unknown_in(sentences, 0, 0), QStringList{});
        QCOMPARE(unknown_in(bank, 3, 0), QStringList{});
    }

    void unknown_words_of_a_text_are_underlined_and_mended_from_its_menu() {
        TestWindow t;
        show_tables(t);
        QPlainTextEdit& box = text_box(t, {"level1", "verb_copy_text"});
        box.setFocus();
        box.selectAll();
        type_text(&box, "Той отиде в паркъ.");
        QTest::keyClick(&box, Qt::Key_Return);
        type_text(&box, "После паркъ спря.");
        QTRY_COMPARE(waves_in(box, 0), QStringList{"12+5"});
        QCOMPARE(waves_in(box, 1), QStringList{"6+5"});
        // The cursor starts at the beginning of the second line. Eight characters on it is inside
        // "паркъ", which covers positions 6 to 10, so the menu is asked for on that word.
        QTextCursor on_word(box.document()->findBlockByNumber(1));
        on_word.setPosition(on_word.position() + 8);
        const QStringList offered =
            choose_in_menu(box, box.cursorRect(on_word).center(), "spelling_suggestion", "парка");
        QVERIFY(offered.contains("Добави към думите на шаблона"));
        // The box's own entries follow.
        QVERIFY(offered.size() > 4);
        // The same unknown word stands on both lines; only the one under the click may change, and
        // the first keeps its underline.
        QCOMPARE(json_of(t)["level1"]["verb_copy_text"], "Той отиде в паркъ.\nПосле парка спря.");
        QCOMPARE(waves_in(box, 1), QStringList{});
        QCOMPARE(waves_in(box, 0), QStringList{"12+5"});
    }

    // Saves pictures to be looked at; nothing is compared with them, so the test fails only if a
    // page, a mark or a file is missing.
    void grab_of_the_tables() {
        TestWindow t;
        show_tables(t);
        QVERIFY(QDir().mkpath(KVILO_GRAB_DIR));
        // A current row is needed for the letter buttons to show a word in the picture.
        table(t, {"level1", "ortho_words"})
            .setCurrentIndex(table(t, {"level1", "ortho_words"}).model()->index(1, 0));
        QCoreApplication::processEvents();
        QVERIFY(t.window.grab().save(QString(KVILO_GRAB_DIR) + "/tables_ortho.png"));
        table(t, {"level1", "filltext", "sent"});
        QVERIFY(t.window.grab().save(QString(KVILO_GRAB_DIR) + "/tables_fill.png"));
        text_box(t, {"level1", "verb_cloze", "text"});
        QVERIFY(t.window.grab().save(QString(KVILO_GRAB_DIR) + "/tables_cloze.png"));
        Json tpl = DEFAULT_TEMPLATE();
        // A word of eleven letters, so that the picture has a cell marked as too long, and one row
        // fewer, which changes the count beside it.
        tpl["level2"]["crossword"][1][0] = "велосипедче";
        tpl["level2"]["crossword"].erase(5);
        t.set_editor_text(qt(template_json_text(tpl)));
        table(t, {"level2", "crossword"});
        QVERIFY(t.window.grab().save(QString(KVILO_GRAB_DIR) + "/tables_crossword.png"));
        // "прес" stands in place of "през", to have an unknown word in the picture.
        tpl["level2"]["crossword"][2][1] = "Гледаме навън прес него.";
        t.set_editor_text(qt(template_json_text(tpl)));
        QTableView& crossword = table(t, {"level2", "crossword"});
        // The mark comes some time after the text is set; without the wait the picture could be
        // taken before it.
        QTRY_COMPARE(unknown_in(crossword, 2, 1), QStringList{"прес"});
        QVERIFY(t.window.grab().save(QString(KVILO_GRAB_DIR) + "/tables_spelling.png"));
    }
};

// Makes main() with the application object the widgets need. The .moc file is included after it
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TablesTest)
#include "tables_test.moc"
