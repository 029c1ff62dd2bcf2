// The pools a level may leave out, and the template's own headings, in the "Таблици" view: each
// added by a button, edited in its own table, removed again, every step undone like any other
// edit; a template without them passes through the tables as it came.

#include <QComboBox>
#include <QDir>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include "tables/table_steps.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "test_window.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

// Clicks the button that adds or removes the optional member at `place`, on its page.
void click_part_button(TestWindow& t, const char* kind, const Place& place) {
    auto& button = t.find<QPushButton>((kind + pool_name(place)).toUtf8());
    show_page_of(t, button);
    QVERIFY2(button.isVisible(), qPrintable(button.objectName()));
    QTest::mouseClick(&button, Qt::LeftButton);
}

void add_part(TestWindow& t, const Place& place) {
    click_part_button(t, "add_part_", place);
}

void remove_part(TestWindow& t, const Place& place) {
    click_part_button(t, "remove_part_", place);
}

// The default template with `member` of level1 added last, holding `value`.
Json with_level1(const std::string& member, const Json& value) {
    Json tpl = DEFAULT_TEMPLATE();
    tpl["level1"][member] = value;
    return tpl;
}

Place place_of(const QStringList& names) {
    Place place;
    for (const QString& name : names) {
        place.push_back(name.toStdString());
    }
    return place;
}

// Opens the list of choices of a cell; lists closed before wait hidden for their deletion.
QComboBox* open_choices(QTableView& view, int row, int column, const char* name) {
    select(view, row, column);
    QTest::keyClick(&view, Qt::Key_F2);
    for (auto* list : view.viewport()->findChildren<QComboBox*>(name)) {
        if (list->isVisible()) {
            return list;
        }
    }
    return nullptr;
}

QStringList names_in(const QComboBox& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i) {
        names << list.itemText(i);
    }
    return names;
}

void choose(QComboBox& list, const QString& value) {
    list.setCurrentIndex(list.findData(value));
    QTest::keyClick(&list, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The colour of the entry at the left of the page that holds `widget`, shown.
QColor entry_colour(TestWindow& t, QWidget& widget) {
    show_page_of(t, widget);
    return t.find<QTreeWidget>("tables_nav").currentItem()->foreground(0).color();
}

const QColor LEFT_OUT("#64748B");

QString tip(QTableView& view, int row, int column) {
    return view.model()->index(row, column).data(Qt::ToolTipRole).toString();
}

}  // namespace

class OptionalPoolsTest : public QObject {
    Q_OBJECT

  private slots:
    void a_pool_is_added_and_typed_into_data() {
        QTest::addColumn<QStringList>("place");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("member");
        QTest::newRow("sentence_marks") << QStringList{"level1", "sentence_marks"}
                                        << QStringList{"Къде отиваш?"} << R"(["Къде отиваш?"])";
        QTest::newRow("syllables") << QStringList{"level1", "syllables"}
                                   << QStringList{"у-чи-ли-ще"} << R"(["у-чи-ли-ще"])";
        QTest::newRow("capitals") << QStringList{"level1", "capitals"}
                                  << QStringList{"Иван и Мария отидоха в София."}
                                  << R"(["Иван и Мария отидоха в София."])";
        // The gender is chosen, not typed: it waits blank.
        QTest::newRow("gender_nouns") << QStringList{"level1", "gender_nouns"}
                                      << QStringList{"книга"} << R"([["книга", ""]])";
        QTest::newRow("word_pairs.pairs")
            << QStringList{"level1", "word_pairs", "pairs"} << QStringList{"голям", "малък"}
            << R"({"heading": "", "pairs": [["голям", "малък"]]})";
    }

    // One blank row comes with the pool, at the end of its level in the JSON text; what is typed
    // into it stands there as the template's format has it.
    void a_pool_is_added_and_typed_into() {
        QFETCH(QStringList, place);
        QFETCH(QStringList, typed);
        QFETCH(QString, member);
        TestWindow t;
        show_tables(t);
        const Place list = place_of(place);
        add_part(t, {list[0], list[1]});
        QTableView& view = table(t, list);
        QCOMPARE(view.model()->rowCount(), 1);
        for (int column = 0; column < typed.size(); ++column) {
            type_into(view, 0, column, typed[column]);
        }
        QCOMPARE(t.editor_text(),
                 qt(template_json_text(with_level1(list[1], Json::parse(member.toStdString())))));
        QVERIFY(t.find<QPlainTextEdit>("editor").document()->isModified());
        QVERIFY(!t.find<QPushButton>(("add_part_level1_" + place[1]).toUtf8()).isVisible());
    }

    void word_pairs_have_their_heading_on_one_line() {
        TestWindow t;
        show_tables(t);
        add_part(t, {"level2", "word_pairs"});
        QPlainTextEdit& heading = text_box(t, {"level2", "word_pairs", "heading"});
        // The page opens on the heading, ready to be typed.
        QCOMPARE(QApplication::focusWidget(), &heading);
        type_text(&heading, "Свържи думите");
        QTest::keyClick(&heading, Qt::Key_Return);
        type_text(&heading, " с противоположно значение.");
        QTableView& pairs = table(t, {"level2", "word_pairs", "pairs"});
        type_into(pairs, 0, 0, "висок");
        type_into(pairs, 0, 1, "нисък");
        QCOMPARE(heading.document()->blockCount(), 1);
        Json expected = DEFAULT_TEMPLATE();
        expected["level2"]["word_pairs"] = Json::parse(
            R"({"heading": "Свържи думите с противоположно значение.",
                "pairs": [["висок", "нисък"]]})");
        QCOMPARE(t.editor_text(), qt(template_json_text(expected)));
    }

    // Ctrl+Z takes back the typing and then the adding, to the very text the template had; the
    // window has nothing left unapplied, and closing asks nothing.
    void adding_and_removing_are_undone() {
        TestWindow t;
        show_tables(t);
        const QString original = t.editor_text();
        add_part(t, {"level2", "syllables"});
        QTableView& view = table(t, {"level2", "syllables"});
        QCOMPARE(QApplication::focusWidget(), &view);
        QVERIFY(entry_colour(t, view) != LEFT_OUT);
        type_into(view, 0, 0, "мо-лив");
        QCOMPARE(json_of(t)["level2"]["syllables"], Json::parse(R"(["мо-лив"])"));
        auto& unapplied = t.find<QWidget>("unapplied_row");
        QTRY_VERIFY(!unapplied.isHidden());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(json_of(t)["level2"]["syllables"], Json::parse(R"([""])"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(t.editor_text(), original);
        QVERIFY(t.find<QPushButton>("add_part_level2_syllables").isVisible());
        QVERIFY(!view.isVisible());
        QCOMPARE(entry_colour(t, view), LEFT_OUT);
        QTRY_VERIFY(unapplied.isHidden());

        // Redone, removed, and the removal undone: the pool comes back with its row.
        t.find<QAction>("tables_redo").trigger();
        t.find<QAction>("tables_redo").trigger();
        remove_part(t, {"level2", "syllables"});
        QCOMPARE(t.editor_text(), original);
        t.find<QAction>("tables_undo").trigger();
        QCOMPARE(json_of(t)["level2"]["syllables"], Json::parse(R"(["мо-лив"])"));
        QVERIFY(t.find<QPushButton>("remove_part_level2_syllables").isVisible());
        QCOMPARE(cell(table(t, {"level2", "syllables"}), 0, 0), "мо-лив");
        t.find<QAction>("tables_undo").trigger();
        t.find<QAction>("tables_undo").trigger();
        QCOMPARE(t.editor_text(), original);
        QTRY_VERIFY(unapplied.isHidden());
        QVERIFY(t.window.close());
        QVERIFY(t.dialogs.boxes.empty());
    }

    void malformed_rows_are_marked_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("tips");
        const QString no_mark = "Изречението не завършва с „.“, „?“ или „!“.";
        const QString vowel =
            "Сричката „%1“ трябва да има точно една гласна (а, ъ, о, у, е, и, ю, я).";
        const QString no_capital = "Изречението не започва с главна буква.";
        QTest::newRow("sentence_marks") << "sentence_marks"
                                        << R"(["Къде отиваш", "Къде отиваш?", "Колко е красиво! ",
                                       "Днес е хубав ден.", "Ела тук,", ""])"
                                        << 0 << QStringList{no_mark, "", "", "", no_mark, no_mark};
        QTest::newRow("syllables")
            << "syllables"
            << R"(["учи-ли-ще", "у-чи-ли-ще", "мо--лив", "Ю-ли-я", "стол",
                                  "ст-ол", "мо-лив-"])"
            << 0 << QStringList{vowel.arg("учи"), "",           vowel.arg(""), "", "",
                                vowel.arg("ст"),  vowel.arg("")};
        QTest::newRow("capitals") << "capitals"
                                  << R"(["мама отиде.", "Иван и Мария отидоха в София.",
                                 "„Иван“ спи.", "— здравей!", ""])"
                                  << 0 << QStringList{no_capital, "", "", no_capital, no_capital};
        QTest::newRow("gender_nouns")
            << "gender_nouns"
            << R"([["стол", "m"], ["книга", "x"], ["море", "n"], ["дърво", ""]])" << 1
            << QStringList{"", "Избери рода: мъжки, женски или среден.", "",
                           "Избери рода: мъжки, женски или среден."};
    }

    void malformed_rows_are_marked() {
        QFETCH(QString, member);
        QFETCH(QString, rows);
        QFETCH(int, column);
        QFETCH(QStringList, tips);
        TestWindow t;
        t.set_editor_text(qt(template_json_text(
            with_level1(member.toStdString(), Json::parse(rows.toStdString())))));
        show_tables(t);
        QTableView& view = table(t, {"level1", member.toStdString()});
        QCOMPARE(view.model()->rowCount(), tips.size());
        for (int row = 0; row < tips.size(); ++row) {
            QCOMPARE(tip(view, row, column), tips[row]);
            QCOMPARE(view.model()->index(row, column).data(Qt::BackgroundRole).isValid(),
                     !tips[row].isEmpty());
        }
    }

    // The gender shows by its name and is chosen from the three; the template holds its letter.
    void gender_is_chosen_by_its_name() {
        TestWindow t;
        t.set_editor_text(
            qt(template_json_text(with_level1("gender_nouns", Json::parse(R"([["стол", "m"]])")))));
        show_tables(t);
        QTableView& view = table(t, {"level1", "gender_nouns"});
        QCOMPARE(cell(view, 0, 1), "мъжки");
        QComboBox* genders = open_choices(view, 0, 1, "gender_choice");
        QVERIFY(genders != nullptr);
        QCOMPARE(names_in(*genders), (QStringList{"мъжки", "женски", "среден"}));
        QCOMPARE(genders->currentText(), "мъжки");
        choose(*genders, "f");
        QCOMPARE(cell(view, 0, 1), "женски");
        QCOMPARE(json_of(t)["level1"]["gender_nouns"], Json::parse(R"([["стол", "f"]])"));
    }

    // The template's own headings: a task chosen by the name the tables give its pool, the
    // pool's name kept as the member's.
    void headings_name_their_task_by_its_pool() {
        TestWindow t;
        show_tables(t);
        add_part(t, {"headings"});
        QTableView& view = table(t, {"headings"});
        QCOMPARE(json_of(t)["headings"], Json::parse(R"({"match_pool": ""})"));
        QCOMPARE(cell(view, 0, 0), "Свържи с въпроса");
        type_into(view, 0, 1, "Реши кръстословицата за животните.");
        QComboBox* tasks = open_choices(view, 0, 0, "task_choice");
        QVERIFY(tasks != nullptr);
        QCOMPARE(
            names_in(*tasks),
            (QStringList{"Свържи с въпроса", "Единствено и множествено", "Липсваща буква",
                         "Попълни изреченията", "Подреди думите", "Кръстословица", "Препиши текста",
                         "Глаголи: избери", "Глаголи: образувай", "Глаголи: противоположни",
                         "Глаголи: текст", "Знаци в края на изречението", "Срички", "Главни букви",
                         "Род на съществителните"}));
        choose(*tasks, "crossword");
        QCOMPARE(cell(view, 0, 0), "Кръстословица");

        // A new row takes the first task without a heading; a task is offered to one row only.
        select(view, 0, 0);
        QTest::keyClick(&view, Qt::Key_Insert);
        tasks = open_choices(view, 1, 0, "task_choice");
        QVERIFY(tasks != nullptr);
        QCOMPARE(tasks->currentText(), "Свържи с въпроса");
        QVERIFY(!names_in(*tasks).contains("Кръстословица"));
        choose(*tasks, "syllables");
        type_into(view, 1, 1, "Раздели на срички думите за училището.");
        QCOMPARE(t.editor_text(), qt(template_json_text([] {
                     Json tpl = DEFAULT_TEMPLATE();
                     tpl["headings"] = Json::parse(
                         R"({"crossword": "Реши кръстословицата за животните.",
                             "syllables": "Раздели на срички думите за училището."})");
                     return tpl;
                 }())));
        // A task already headed is not taken by another row.
        QVERIFY(!view.model()->setData(view.model()->index(1, 0), "crossword", Qt::EditRole));
        select(view, 0, 1);
        QTest::keyClick(&view, Qt::Key_Delete);
        QCOMPARE(json_of(t)["headings"],
                 Json::parse(R"({"syllables": "Раздели на срички думите за училището."})"));
    }

    // Every page looked at, the optional ones offering to add their member, leaves the text as it
    // was; an edit elsewhere writes back no member the template did not have.
    void a_template_without_them_passes_unchanged() {
        // Written otherwise than the tables write it: the text is left as it is.
        Json tpl = DEFAULT_TEMPLATE();
        const QString text = qt(tpl.dump(3));
        TestWindow t;
        t.set_editor_text(text);
        show_tables(t);
        auto& pages = t.find<QStackedWidget>("tables_pages");
        for (int page = 0; page < pages.count(); ++page) {
            pages.setCurrentIndex(page);
            QCoreApplication::processEvents();
        }
        for (const Place& place : std::vector<Place>{{"level1", "sentence_marks"},
                                                     {"level1", "syllables"},
                                                     {"level2", "capitals"},
                                                     {"level2", "gender_nouns"},
                                                     {"level2", "word_pairs"},
                                                     {"headings"}}) {
            auto& add = t.find<QPushButton>(("add_part_" + pool_name(place)).toUtf8());
            show_page_of(t, add);
            QVERIFY(add.isVisible());
            QVERIFY(add.isEnabled());
            QVERIFY(!t.find<QPushButton>(("remove_part_" + pool_name(place)).toUtf8()).isVisible());
            // Its entry at the left is grey: the worksheet has no such page.
            QCOMPARE(entry_colour(t, add), LEFT_OUT);
        }
        QCOMPARE(t.editor_text(), text);
        QVERIFY(!t.find<QAction>("tables_undo").isEnabled());

        type_into(table(t, {"level2", "verb_opp"}), 0, 0, "плаче");
        tpl["level2"]["verb_opp"][0][0] = "плаче";
        QCOMPARE(t.editor_text(), qt(template_json_text(tpl)));
    }

    void grab_of_the_new_pools() {
        Json tpl = DEFAULT_TEMPLATE();
        tpl["level1"]["sentence_marks"] =
            Json::parse(R"(["Къде отиваш?", "Днес е хубав ден", "Колко е красиво!"])");
        tpl["level1"]["syllables"] =
            Json::parse(R"(["у-чи-ли-ще", "мо-лив", "учи-ли-ще", "стол"])");
        tpl["level1"]["gender_nouns"] =
            Json::parse(R"([["стол", "m"], ["книга", "f"], ["море", "n"], ["дърво", ""]])");
        tpl["level1"]["word_pairs"] = Json::parse(
            R"({"heading": "Свържи думите с противоположно значение.",
                "pairs": [["голям", "малък"], ["висок", "нисък"]]})");
        tpl["headings"] = Json::parse(R"({"crossword": "Реши кръстословицата за животните."})");
        TestWindow t;
        t.set_editor_text(qt(template_json_text(tpl)));
        show_tables(t);
        QVERIFY(QDir().mkpath(KVILO_GRAB_DIR));
        const std::vector<std::pair<Place, QString>> shots = {
            {{"level1", "syllables"}, "tables_syllables"},
            {{"level1", "sentence_marks"}, "tables_sentence_marks"},
            {{"level1", "gender_nouns"}, "tables_genders"},
            {{"level1", "word_pairs", "pairs"}, "tables_word_pairs"},
            {{"headings"}, "tables_headings"},
        };
        for (const auto& [place, name] : shots) {
            table(t, place);
            QCoreApplication::processEvents();
            QVERIFY(t.window.grab().save(QString(KVILO_GRAB_DIR) + "/" + name + ".png"));
        }
        show_page_of(t, t.find<QPushButton>("add_part_level2_capitals"));
        QVERIFY(t.window.grab().save(QString(KVILO_GRAB_DIR) + "/tables_add_capitals.png"));
    }
};

QTEST_MAIN(OptionalPoolsTest)
#include "optional_pools_test.moc"
