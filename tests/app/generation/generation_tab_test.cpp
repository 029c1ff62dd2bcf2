// The tab "Генериране": settings, the save dialog, the seed rule and every outcome of a generation.

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "generator/errors.hpp"
#include "pdf/font_registry.hpp"
#include "support/messages.hpp"
#include "support/temp_dir.hpp"
#include "template/builtin_templates.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "test_window.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

// Remembers the status line's text each time the label is painted, and when.
class PaintLog : public QObject {
  public:
    // Keeps only a reference, so the label must outlive every event the log still receives. The
    // clock starts here, which makes each recorded time the nanoseconds since the log was built.
    explicit PaintLog(QLabel& label) : label(label) {
        label.installEventFilter(this);
        clock.start();
    }
    // Public so that a test can stamp its own work with the same clock; times from two different
    // clocks could not be set against those in `painted`.
    QElapsedTimer clock;
    std::vector<std::pair<QString, qint64>> painted;

  protected:
    // An event filter runs before the label handles the event, so the text stored is the one about
    // to be drawn. A text that is set and replaced between two paints leaves no entry.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted.emplace_back(label.text(), clock.nsecsElapsed());
        }
        // False lets the event go on to the label. True would swallow it, and the label would not
        // be drawn at all.
        return false;
    }

  private:
    QLabel& label;
};

// Holds work on the window's threads until the test opens it, or the work is asked to stop.
class Gate {
  public:
    // Waits; true when the work was asked to stop.
    bool wait(std::stop_token stop) {
        // A unique_lock, not a lock_guard, because waiting has to release the mutex while it
        // sleeps and take it again on waking.
        std::unique_lock lock(mutex);
        // This overload wakes on a notification or on a stop request; it belongs to
        // condition_variable_any, and plain condition_variable has none like it. If the gate is
        // already open, the predicate holds at once and nothing sleeps.
        opened.wait(lock, stop, [this] { return is_open; });
        // The wait returns the predicate, so its result would say "open" even if a stop had been
        // asked for as well. Asking the token keeps the two apart: work that is both let through
        // and stopped counts as stopped.
        stopped = stop.stop_requested();
        return stopped;
    }
    // Opens for good: nothing sets the flag back, so later waits pass straight through.
    void open() {
        {
            // The flag changes under the mutex. Otherwise a waiter could find it false, miss the
            // notification sent just then, and sleep on with the gate open.
            const std::lock_guard lock(mutex);
            is_open = true;
        }
        // Sent after the inner block has released the mutex, so that a woken waiter does not run
        // straight into a lock still held here.
        opened.notify_all();
    }
    // False also while the work is still waiting or has not reached the gate yet. The answer is
    // set on another thread, so a test that has just caused a stop may have to ask repeatedly.
    bool was_stopped() {
        const std::lock_guard lock(mutex);
        return stopped;
    }

  private:
    std::mutex mutex;
    std::condition_variable_any opened;
    bool is_open = false;
    bool stopped = false;
};

// Saves the default worksheet into /tmp/out.pdf as if its drawing had warned of `places`.
void save_warning_of(TestWindow& t, const std::vector<std::string>& places) {
    // The places are copied into the lambda, which is kept in the window and runs after this call
    // has set it. The settings are ignored, so the outcome is the default 17-page worksheet
    // whatever the window has chosen.
    t.save_outcome = [places](const std::filesystem::path&, const WorksheetSettings&,
                              std::stop_token) {
        RenderedPdf pdf = render_pdf(DEFAULT_TEMPLATE());
        // Replaces the list the real drawing made, so the window has exactly the given places to
        // report.
        pdf.warnings = places;
        return pdf;
    };
    t.generate_into("/tmp/out.pdf");
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test builds its own TestWindow, so none depends on another or on
// their order. Within a test, `outcome` stands for making a preview and `save_outcome` for writing
// the PDF, while the scripted dialogs answer what the window asks.
class GenerationTabTest : public QObject {
    Q_OBJECT

  private slots:
    void open_pdf_without_a_viewer_says_where_the_file_is_data() {
        QTest::addColumn<bool>("open_folder");
        QTest::newRow("folder not asked for") << false;
        QTest::newRow("folder cannot be opened either") << true;
    }

    void open_pdf_without_a_viewer_says_where_the_file_is() {
        QFETCH(bool, open_folder);
        TestWindow t;
        // The desktop's behaviour and the user's choices are set before the generation, because
        // the boxes are shown, and answered, in the course of generate_into.
        t.dialogs.desktop_opens_nothing();
        t.dialogs.choose_action();
        if (open_folder) {
            // The first choice presses "Отвори PDF" in the success box; this second one presses
            // "Отвори папката" in the box that follows.
            t.dialogs.choose_action();
        }
        t.generate_into("/tmp/папка/лист.pdf");
        const ShownBox no_viewer{ShownBox::Information, "Отвори PDF",
                                 "Не намерих програма, която да отвори PDF файла. Файлът е "
                                 "запазен тук:\n\n/tmp/папка/лист.pdf",
                                 "Отвори папката"};
        // Index 0 is the report of the successful save, so the box about the viewer is the second
        // one.
        QCOMPARE(t.dialogs.boxes.at(1), no_viewer);
        if (open_folder) {
            // `opened` lists what the desktop was asked to open, even though it opened nothing:
            // first the file, then the folder that holds it.
            QCOMPARE(t.dialogs.opened, (QStringList{"/tmp/папка/лист.pdf", "/tmp/папка"}));
            QCOMPARE(t.dialogs.boxes.at(2),
                     (ShownBox{ShownBox::Error, "Отвори PDF",
                               "Не мога да отворя и папката. Копирай пътя до файла "
                               "оттук:\n\n/tmp/папка/лист.pdf"}));
        } else {
            // Without the second choice the chain ends at the viewer box: success report, then
            // that one.
            QCOMPARE(t.dialogs.boxes.size(), 2u);
        }
        QVERIFY(t.dialogs.script_used_up());
    }

    void status_follows_the_preview_after_a_generation() {
        TestWindow t;
        // The status after a change quotes a page count, so the preview has to be a real document
        // with as many pages as its settings give.
        t.outcome = real_preview;
        QVERIFY(t.wait_for_renders(1));
        t.generate_into("/tmp/out.pdf");
        QCOMPARE(t.status(), "Готово ✅ (17 стр.)");
        t.find<QSpinBox>("variants_spin").setValue(3);
        // One worksheet has 17 pages, so three variants make 3 × 17 = 51. The count stands in the
        // ready status here because a PDF has been generated; with no generation before it, the
        // status after a preview is plain "Готов/а.", as in
        // preparing_says_so_until_the_new_preview_is_shown.
        QTRY_COMPARE(t.status(), "Готов/а. (51 стр., 3 варианта)");
        t.find<QSpinBox>("variants_spin").setValue(1);
        QTRY_COMPARE(t.status(), "Готов/а. (17 стр.)");
    }

    void emptied_names_give_back_the_count_chosen_before() {
        TestWindow t;
        QSpinBox& variants = t.find<QSpinBox>("variants_spin");
        // Any value other than 1 or 2 would do: the two lists below put those in the same box, and
        // the end of the test must tell them from the teacher's own count.
        variants.setValue(4);
        t.dialogs.answer_class_list("Иван");
        t.click("names_btn");
        QCOMPARE(t.find<QLabel>("names_count").text(), "1 име");
        QCOMPARE(variants.value(), 1);
        // A second list replaces the first while the count is already taken over. If the window
        // noted the count afresh with each list, it would note the 1 from the first list here and
        // give that back instead of 4.
        t.dialogs.answer_class_list("Иван\nМария");
        t.click("names_btn");
        t.dialogs.answer_class_list("");
        t.click("names_btn");
        QVERIFY(variants.isEnabled());
        QCOMPARE(variants.value(), 4);
        QVERIFY(t.dialogs.script_used_up());
    }

    // A seed is a whole number in plain digits with at most one sign, within 64 signed bits, with
    // spaces allowed only around it. Every other row expects 42, the same as an empty field.
    void seed_text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seed");
        QTest::newRow("empty") << "" << qint64{42};
        QTest::newRow("spaces around") << " 7 " << qint64{7};
        QTest::newRow("negative") << "-3" << qint64{-3};
        QTest::newRow("plus sign") << "+5" << qint64{5};
        QTest::newRow("zero") << "0" << qint64{0};
        QTest::newRow("letters") << "abc" << qint64{42};
        QTest::newRow("decimal point") << "4.2" << qint64{42};
        QTest::newRow("spaces only") << "   " << qint64{42};
        QTest::newRow("sign only") << "-" << qint64{42};
        QTest::newRow("two signs") << "+-3" << qint64{42};
        QTest::newRow("space inside") << "1 2" << qint64{42};
        QTest::newRow("exponent") << "1e3" << qint64{42};
        QTest::newRow("hexadecimal") << "0x10" << qint64{42};
        // The character is a Unicode digit with the value 3, so a parser that took digits of any
        // script would give 3 here, not 42.
        QTest::newRow("digits of another script") << "٣" << qint64{42};
        QTest::newRow("unicode spaces around") << "\u00A0\u300012\u2003" << qint64{12};
        QTest::newRow("largest") << "9223372036854775807" << std::numeric_limits<qint64>::max();
        // The magnitude 9223372036854775808 is one more than the largest qint64, so reading the
        // digits first and negating afterwards would overflow. The sign has to be part of the
        // reading.
        QTest::newRow("smallest") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
        // One past the limit falls back to 42, as the next row does at the other end; the value is
        // neither cut to the nearest limit nor wrapped round.
        QTest::newRow("too large") << "9223372036854775808" << qint64{42};
        QTest::newRow("too small") << "-9223372036854775809" << qint64{42};
    }

    void seed_text() {
        QFETCH(QString, text);
        QFETCH(qint64, seed);
        TestWindow t;
        t.find<QLineEdit>("seed_entry").setText(text);
        t.generate_into("/tmp/out.pdf");
        QCOMPARE(t.generations.size(), 1u);
        // Checks the seed the writer received, not what the window shows, so the rule is tested
        // over the whole way from the field to the file.
        QCOMPARE(t.generations[0].seed, seed);
        // The field keeps what was typed, even when 42 was used in its place, and the status below
        // shows that such a text is no error.
        QCOMPARE(t.find<QLineEdit>("seed_entry").text(), text);
        QCOMPARE(t.status(), "Готово ✅ (17 стр.)");
    }

    void seed_entry_explains_itself() {
        TestWindow t;
        QCOMPARE(t.find<QLineEdit>("seed_entry").toolTip(),
                 "Числото, от което зависи изборът на думи и изречения: едно и също число дава "
                 "едни и същи листове, друго число дава нови. Празно поле или нещо, което не е "
                 "цяло число, означава 42.");
    }

    // The proposed name follows the level alone: the two "both" rows differ in the key and expect
    // the same name.
    void level_and_key_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("proposed_name");
        QTest::addColumn<QString>("level");
        QTest::newRow("level 1 with key") << "level_1" << true << "kvilo_exercises_1.pdf"
                                          << "1";
        QTest::newRow("level 2 without key") << "level_2" << false << "kvilo_exercises_2.pdf"
                                             << "2";
        QTest::newRow("both with key") << "level_both" << true << "kvilo_exercises_both.pdf"
                                       << "both";
        QTest::newRow("both without key") << "level_both" << false << "kvilo_exercises_both.pdf"
                                          << "both";
    }

    void level_and_key() {
        QFETCH(QString, radio);
        QFETCH(bool, key);
        QFETCH(QString, proposed_name);
        QFETCH(QString, level);
        TestWindow t;
        QTest::mouseClick(&t.find<QRadioButton>(radio.toUtf8()), Qt::LeftButton);
        // The key is ticked at the start, so it is the rows without it that need a click.
        if (!key) {
            QTest::mouseClick(&t.find<QCheckBox>("key_check"), Qt::LeftButton);
        }
        // The path is the one the scripted dialog answers with. It differs from the proposed name,
        // so the check of out_path below shows that the answer is what counts.
        t.generate_into("/tmp/out.pdf");

        QCOMPARE(t.dialogs.file_dialogs.size(), 1u);
        const FileDialogShown& dialog = t.dialogs.file_dialogs[0];
        QCOMPARE(dialog.kind, FileDialogShown::Save);
        QCOMPARE(dialog.request.title, "Запази PDF като…");
        QCOMPARE(dialog.request.default_suffix, "pdf");
        QCOMPARE(dialog.request.proposed_name, proposed_name);
        QCOMPARE(dialog.request.filters, QStringList{"PDF файлове (*.pdf)"});
        QCOMPARE(t.generations.size(), 1u);
        QCOMPARE(QString::fromStdString(t.generations[0].level), level);
        QCOMPARE(t.generations[0].include_key, key);
        QCOMPARE(t.generations[0].out_path, std::filesystem::path("/tmp/out.pdf"));
    }

    // Solved pages follow the key: they can be chosen only with it, and leaving out the key
    // leaves them out too. Both new choices start off, so the worksheet looks as it always did.
    // The built-in templates first, the basic one chosen; then the editor's: what it applied.
    void the_template_is_a_built_in_one_or_the_editors() {
        TestWindow t;
        auto& choice = t.find<QComboBox>("template_choice");
        const auto builtins = builtin_templates();
        // One entry more than there are built-in templates: the last is the editor's.
        QCOMPARE(choice.count(), qsizetype(builtins.size()) + 1);
        for (std::size_t i = 0; i < builtins.size(); ++i) {
            QCOMPARE(choice.itemText(int(i)),
                     QString::fromStdString(std::string(builtins[i].title)));
        }
        QCOMPARE(choice.itemText(choice.count() - 1), "Шаблонът от редактора");
        QCOMPARE(choice.currentIndex(), 0);
        QVERIFY(!choice.toolTip().isEmpty());
        QVERIFY(t.wait_for_renders(1));
        // The number is how many previews were made before the step under test. Only later ones
        // are searched, so an earlier preview with fitting settings cannot pass for the result of
        // this step.
        QVERIFY(t.rendered_after(
            0, [&](const WorksheetSettings& s) { return *s.tpl == DEFAULT_TEMPLATE(); }));

        // The choice is made by position, so this test relies on the order of the built-in
        // templates: 0 is the default one, 1 is "esen" and 2 is "zima".
        choice.setCurrentIndex(2);
        QVERIFY(t.wait_for_renders(2));
        QVERIFY(t.rendered_after(1, [&](const WorksheetSettings& s) {
            return *s.tpl == find_builtin_template("zima")->parsed();
        }));
        t.generate_into("/tmp/zima.pdf");
        QVERIFY(t.generations.back().tpl == find_builtin_template("zima")->parsed());

        // What the editor applies is what the teacher wants to see next.
        Json own = DEFAULT_TEMPLATE();
        // A crossword entry is a pair of word and clue. Changing one clue is enough to tell the
        // applied template from the default it was copied from.
        own["level1"]["crossword"][0][1] = "Мяука и мърка.";
        t.set_editor_text(QString::fromStdString(template_json_text(own)));
        t.click("btn_apply");
        // Applying moves the choice to the editor's entry by itself, from "zima", which was chosen
        // until now.
        QCOMPARE(choice.currentIndex(), choice.count() - 1);
        QVERIFY(t.wait_for_renders(3));
        QVERIFY(t.rendered_after(2, [&](const WorksheetSettings& s) { return *s.tpl == own; }));
        // Leaving for a built-in template and coming back below shows that the applied template is
        // kept while another one is in use, and need not be applied again.
        choice.setCurrentIndex(1);
        QVERIFY(t.wait_for_renders(4));
        QVERIFY(t.rendered_after(3, [&](const WorksheetSettings& s) {
            return *s.tpl == find_builtin_template("esen")->parsed();
        }));
        choice.setCurrentIndex(choice.count() - 1);
        QVERIFY(t.wait_for_renders(5));
        QVERIFY(t.rendered_after(4, [&](const WorksheetSettings& s) { return *s.tpl == own; }));
    }

    void solved_pages_go_with_the_key_and_numbers_stand_alone() {
        TestWindow t;
        // The page label checked below has to show real page counts, which grow when the solved
        // pages are added.
        t.outcome = real_preview;
        QCheckBox& key = t.find<QCheckBox>("key_check");
        QCheckBox& solved = t.find<QCheckBox>("solved_check");
        QCheckBox& numbers = t.find<QCheckBox>("crossword_numbers_check");
        // The label as shown, without its Alt+letter mark.
        QCOMPARE(QString(solved.text()).remove('&'), "Решени страници");
        QCOMPARE(QString(numbers.text()).remove('&'), "Номера в кръстословицата");
        QVERIFY(!solved.isChecked() && solved.isEnabled() && !numbers.isChecked());
        for (QCheckBox* box : {&key, &solved, &numbers}) {
            QVERIFY2(!box->toolTip().isEmpty(), qPrintable(box->text()));
        }
        QVERIFY(t.wait_for_renders(1));
        QVERIFY(t.rendered_after(
            0, [&](const WorksheetSettings& s) { return !s.solved && !s.crossword_numbers; }));

        QTest::mouseClick(&solved, Qt::LeftButton);
        QVERIFY(t.wait_for_renders(2));
        QVERIFY(t.rendered_after(1, [&](const WorksheetSettings& s) { return s.solved; }));
        // The preview shows them: 16 pages, the key, 16 solved pages.
        QVERIFY(QTest::qWaitFor(
            [&] { return t.find<QLabel>("preview_page_label").text() == "Стр. 1/33"; }));

        QTest::mouseClick(&key, Qt::LeftButton);
        QVERIFY(t.wait_for_renders(3));
        // Unticking the key does two things to the solved pages: it clears their tick and locks
        // the box. Clearing alone would let them be chosen without a key; locking alone would
        // leave them in the settings.
        QVERIFY(!solved.isChecked() && !solved.isEnabled());
        QVERIFY(t.rendered_after(
            2, [&](const WorksheetSettings& s) { return !s.include_key && !s.solved; }));
        QTest::mouseClick(&key, Qt::LeftButton);
        QVERIFY(t.wait_for_renders(4));
        // Ticking the key again unlocks the solved pages but does not bring their tick back,
        // although it was on before the key was taken away.
        QVERIFY(solved.isEnabled() && !solved.isChecked());

        QTest::mouseClick(&numbers, Qt::LeftButton);
        QVERIFY(t.wait_for_renders(5));
        QVERIFY(t.rendered_after(
            4, [&](const WorksheetSettings& s) { return s.crossword_numbers && !s.solved; }));
        t.generate_into("/tmp/numbers.pdf");
        QCOMPARE(t.generations.size(), 1u);
        // The expected file is made straight from the options: both levels, key, seed 42, no
        // solved pages, numbered crossword. Equal bytes mean that each of these reached the writer
        // as the window shows them; a page count alone would not show the numbers.
        QCOMPARE(t.generations[0].bytes,
                 render_pdf(DEFAULT_TEMPLATE(), {"both", true, 42, false, true}).bytes);
    }

    // "За класната стая" starts off; on, it numbers the crossword, so that check shows ticked and
    // cannot be changed; off again, the crossword check is as the teacher left it. The PDF saved
    // is the classroom worksheet.
    void classroom_layout_turns_the_crossword_numbers_on() {
        TestWindow t;
        t.outcome = real_preview;
        QCheckBox& classroom = t.find<QCheckBox>("classroom_check");
        QCheckBox& numbers = t.find<QCheckBox>("crossword_numbers_check");
        QCOMPARE(QString(classroom.text()).remove('&'), "За класната стая");
        QVERIFY(!classroom.toolTip().isEmpty());
        QVERIFY(!classroom.isChecked() && !numbers.isChecked() && numbers.isEnabled());
        QVERIFY(t.wait_for_renders(1));
        QVERIFY(t.rendered_after(0, [&](const WorksheetSettings& s) { return !s.classroom; }));

        QTest::mouseClick(&classroom, Qt::LeftButton);
        QVERIFY(t.wait_for_renders(2));
        QVERIFY(t.rendered_after(1, [&](const WorksheetSettings& s) { return s.classroom; }));
        // The tick here is put in by the classroom choice. The check is locked while that choice
        // holds, so the two cannot contradict each other.
        QVERIFY(numbers.isChecked() && !numbers.isEnabled());
        t.generate_into("/tmp/classroom.pdf");
        QCOMPARE(t.generations.size(), 1u);
        WorksheetOptions options{"both", true, 42};
        // The crossword numbers are left unset on purpose in these expected options: the classroom
        // choice by itself must lead to the same bytes as the window's PDF.
        options.classroom = true;
        QCOMPARE(t.generations[0].bytes, render_pdf(DEFAULT_TEMPLATE(), options).bytes);

        QTest::mouseClick(&classroom, Qt::LeftButton);
        QVERIFY(t.wait_for_renders(3));
        QVERIFY(t.rendered_after(2, [&](const WorksheetSettings& s) { return !s.classroom; }));
        QVERIFY(!numbers.isChecked() && numbers.isEnabled());
    }

    void class_set_of_a_count() {
        TestWindow t;
        QSpinBox& variants = t.find<QSpinBox>("variants_spin");
        QCOMPARE(variants.value(), 1);
        QCOMPARE(variants.minimum(), 1);
        QCOMPARE(variants.maximum(), 60);
        QCOMPARE(t.find<QLabel>("names_count").text(), "");
        // The first preview has to be in before the count changes, so that the second one is the
        // answer to the change.
        QVERIFY(t.wait_for_renders(1));
        variants.setValue(3);
        QVERIFY(t.wait_for_renders(2));
        QVERIFY(t.rendered_after(1, [&](const WorksheetSettings& s) {
            // A set made by count alone carries the number and an empty list of names.
            return s.set == ClassSet{3, {}};
        }));
        t.generate_into("/tmp/set.pdf");
        // A class set is proposed under its own name, "kvilo_klas_" and the level, where a single
        // worksheet starts with "kvilo_exercises_".
        QCOMPARE(t.dialogs.file_dialogs.at(0).request.proposed_name, "kvilo_klas_both.pdf");
        QCOMPARE(t.generations.size(), 1u);
        QVERIFY(t.dialogs.script_used_up());
    }

    void class_set_of_names() {
        TestWindow t;
        QVERIFY(t.wait_for_renders(1));
        // Two names come out of this text: the blank line is dropped, and the spaces and the
        // carriage return round the second name are trimmed.
        t.dialogs.answer_class_list("Иван Петров\n\n  Мария Иванова \r\n");
        t.click("names_btn");
        QVERIFY(t.wait_for_renders(2));
        // The dialog opens with the text in force, which is empty the first time.
        QCOMPARE(t.dialogs.class_lists_shown, QStringList{""});
        QCOMPARE(t.find<QLabel>("names_count").text(), "2 имена");
        QSpinBox& variants = t.find<QSpinBox>("variants_spin");
        // While names are given, their number is the count, so the box shows it and cannot be
        // changed by hand.
        QVERIFY(!variants.isEnabled());
        QCOMPARE(variants.value(), 2);
        QVERIFY(t.rendered_after(1, [&](const WorksheetSettings& s) {
            return s.set.names == std::vector<std::string>{"Иван Петров", "Мария Иванова"};
        }));
        // Remembered so that the refused list and the cancelled dialog below can be shown to start
        // no new preview.
        const std::size_t made = t.renders.size();

        // The list comes back as it was typed; one that is refused changes nothing.
        QString long_list;
        // 61 names is one more than the limit of 60, which is also the largest count the variants
        // box takes.
        for (int i = 1; i <= 61; ++i) {
            long_list += QString("Ученик %1\n").arg(i);
        }
        t.dialogs.answer_class_list(long_list);
        t.click("names_btn");
        // The dialog gets the raw text back, with its blank line, spaces and carriage return, not
        // the two trimmed names made from it.
        QCOMPARE(t.dialogs.class_lists_shown.at(1), "Иван Петров\n\n  Мария Иванова \r\n");
        QCOMPARE(t.dialogs.boxes.back(), (ShownBox{ShownBox::Error, "Списък на класа",
                                                   "Списъкът има 61 имена, а най-много са 60."}));
        // No value stands for a cancelled dialog. It differs from an empty text, which is an
        // answer and clears the list, as the next step shows.
        t.dialogs.answer_class_list(std::nullopt);
        t.click("names_btn");
        QCOMPARE(t.renders.size(), made);
        QCOMPARE(t.find<QLabel>("names_count").text(), "2 имена");

        // An empty list gives the count back to the teacher.
        t.dialogs.answer_class_list("\n  \n");
        t.click("names_btn");
        QVERIFY(t.wait_for_renders(made + 1));
        QVERIFY(variants.isEnabled());
        QCOMPARE(t.find<QLabel>("names_count").text(), "");
        QVERIFY(t.rendered_after(made,
                                 [&](const WorksheetSettings& s) { return s.set.names.empty(); }));
        QVERIFY(t.dialogs.script_used_up());
    }

    void class_set_shows_in_the_preview() {
        TestWindow t;
        t.outcome = real_preview;
        QTest::mouseClick(&t.find<QRadioButton>("level_1"), Qt::LeftButton);
        QTest::mouseClick(&t.find<QCheckBox>("key_check"), Qt::LeftButton);
        t.find<QSpinBox>("variants_spin").setValue(2);
        // Several settings change in a row, and a newer change may stop the preview of an older
        // one. The test therefore waits for the final page label rather than for a number of
        // previews. Level 1 without its key has 8 pages, so two variants make 16.
        QVERIFY(QTest::qWaitFor(
            [&] { return t.find<QLabel>("preview_page_label").text() == "Стр. 1/16"; }));
        t.generate_into("/tmp/set.pdf");
        QCOMPARE(t.generations.size(), 1u);
        QCOMPARE(t.generations[0].bytes,
                 render_pdf(DEFAULT_TEMPLATE(), "1", false, 42, ClassSet{2, {}}).bytes);
    }

    // What the tab says the settings will print is what the previewed document, and the saved
    // file, hold.
    void page_count_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("key");
        QTest::addColumn<int>("variants");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("duplex");
        // This row asks for what the window has at the start, so it covers the case where no
        // setting changes.
        QTest::newRow("as at start") << "both" << true << 1 << false << false;
        QTest::newRow("compact") << "both" << true << 1 << true << false;
        QTest::newRow("duplex") << "2" << true << 1 << true << true;
        QTest::newRow("class set") << "1" << false << 3 << true << true;
        QTest::newRow("class set, one exercise a page") << "both" << true << 2 << false << false;
    }

    void page_count() {
        QFETCH(QString, level);
        QFETCH(bool, key);
        QFETCH(int, variants);
        QFETCH(bool, compact);
        QFETCH(bool, duplex);
        TestWindow t;
        t.outcome = real_preview;
        QVERIFY(t.wait_for_renders(1));
        QTest::mouseClick(&t.find<QRadioButton>(("level_" + level).toUtf8()), Qt::LeftButton);
        // setChecked puts the box into the wanted state whatever it was before; a click would only
        // turn it over, and so depend on the starting state.
        t.find<QCheckBox>("key_check").setChecked(key);
        t.find<QSpinBox>("variants_spin").setValue(variants);
        t.find<QCheckBox>("compact_check").setChecked(compact);
        t.find<QCheckBox>("duplex_check").setChecked(duplex);

        // The expected document is made here from the same options, so the page counts below come
        // from the drawing itself and not from numbers kept in this test.
        const RenderedPdf expected =
            render_pdf(DEFAULT_TEMPLATE(), {.which_level = level.toStdString(),
                                            .include_key = key,
                                            .set = ClassSet{variants, {}},
                                            .compact = compact,
                                            .duplex = duplex});
        QString text = QString("%1 страници").arg(expected.pages);
        if (variants > 1) {
            text = QString("Клас от %1: ").arg(variants) + text;
        }
        if (duplex) {
            // Two pages go on a sheet and an odd last page needs a sheet of its own, so the half
            // is rounded up: 17 pages give (17 + 1) / 2 = 9 sheets, and 16 give 17 / 2 = 8 in
            // whole numbers.
            text += QString(" (%1 листа при двустранен печат)").arg((expected.pages + 1) / 2);
        }
        QLabel& count = t.find<QLabel>("page_count");
        // Waits for the text and for the end of preparing, not for a second preview: the row "as
        // at start" changes nothing and need not bring one.
        QVERIFY(QTest::qWaitFor([&] { return !t.preparing() && count.text() == text; }));
        QCOMPARE(t.find<QLabel>("preview_page_label").text(),
                 QString("Стр. 1/%1").arg(expected.pages));
        QVERIFY(t.rendered([&](const WorksheetSettings& settings) {
            // A set's size is also 1 for a single worksheet, so one comparison serves all the
            // rows.
            return settings.compact == compact && settings.duplex == duplex &&
                   settings.include_key == key && settings.set.size() == variants;
        }));
        t.generate_into("/tmp/out.pdf");
        QCOMPARE(t.generations.size(), 1u);
        QVERIFY(t.generations[0].bytes == expected.bytes);
        QCOMPARE(t.status(), QString("Готово ✅ (%1 стр.)").arg(expected.pages));
    }

    void paper_choices_are_off_at_start() {
        TestWindow t;
        QVERIFY(t.wait_for_renders(1));
        QVERIFY(!t.find<QCheckBox>("compact_check").isChecked());
        QVERIFY(!t.find<QCheckBox>("duplex_check").isChecked());
        QVERIFY(t.rendered_after(0, [&](const WorksheetSettings& s) { return !s.compact; }));
        QVERIFY(t.rendered_after(0, [&](const WorksheetSettings& s) { return !s.duplex; }));
    }

    void cancelled_dialog_changes_nothing() {
        TestWindow t;
        t.dialogs.answer_cancel();
        t.click("gen_btn");
        QVERIFY(t.generations.empty());
        QVERIFY(t.dialogs.boxes.empty());
        // A cancel before any generation leaves the ready status as it was, with no page count.
        QCOMPARE(t.status(), "Готов/а.");

        t.outcome = real_preview;
        QTest::mouseClick(&t.find<QRadioButton>("level_1"), Qt::LeftButton);
        t.generate_into("/tmp/out.pdf");
        // The second cancel comes after a finished save: its report must stay in the status, and
        // no second generation or box may be added. The 9 pages are the 8 of level 1 and the key.
        t.dialogs.answer_cancel();
        t.click("gen_btn");
        QCOMPARE(t.generations.size(), 1u);
        QCOMPARE(t.dialogs.boxes.size(), 1u);
        QCOMPARE(t.status(), "Готово ✅ (9 стр.)");
        QVERIFY(t.dialogs.script_used_up());
    }

    void outcome_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("status");
        QTest::addColumn<ShownBox>("box");
        const QString path = "/tmp/kvilo_exercises_both.pdf";
        // An empty `failure` means that nothing is thrown and the worksheet is really made.
        QTest::newRow("17 pages") << ""
                                  << "Готово ✅ (17 стр.)"
                                  << ShownBox{
                                         ShownBox::Information, "Готово",
                                         "PDF е генериран успешно!\n\nСтраници: 17\nФайл:\n" + path,
                                         "Отвори PDF"};
        // Both permission rows get a box with the same title; the status tells a file held open
        // elsewhere from a missing right. Here the box shows the exception's own text, with no
        // words put before it.
        QTest::newRow("output in use")
            << "in use"
            << "Грешка: PDF файлът вероятно е отворен."
            << ShownBox{ShownBox::Error, "PermissionError", QString(REFUSED_SAVE_TEXT)};
        QTest::newRow("output not permitted")
            << "permission"
            << "Грешка: нямам права да запиша PDF файла."
            << ShownBox{ShownBox::Error, "PermissionError", "Не мога да запиша PDF файла: права"};
        QTest::newRow("no font") << "font"
                                 << "Грешка: липсва шрифт за кирилица."
                                 << ShownBox{ShownBox::Error, "Липсва шрифт", "Няма шрифт X."};
        QTest::newRow("generation error")
            << "generation"
            << "Грешка при генериране."
            << ShownBox{ShownBox::Error, "Грешка",
                        "Нещо се обърка:\n\nНедостатъчно думи за задача. Увеличи "
                        "банката/шаблона."};
        // Only a font that is not found has a status and a title of its own. A font file that
        // cannot be used is reported like a generation error or an unknown exception: a general
        // status, and the exception's text after "Нещо се обърка".
        QTest::newRow("font file unusable")
            << "font file"
            << "Грешка при генериране."
            << ShownBox{ShownBox::Error, "Грешка", "Нещо се обърка:\n\n/f/DejaVuSans.ttf: bad"};
        QTest::newRow("other failure")
            << "other"
            << "Грешка при генериране."
            << ShownBox{ShownBox::Error, "Грешка", "Нещо се обърка:\n\nout of luck"};
    }

    void outcome() {
        QFETCH(QString, failure);
        QFETCH(QString, status);
        QFETCH(ShownBox, box);
        TestWindow t;
        QVERIFY(t.wait_for_renders(1));
        // `failure` is captured by value because the work runs on a thread of the window, away
        // from this function's own variables.
        t.save_outcome = [failure](const std::filesystem::path&, const WorksheetSettings& settings,
                                   std::stop_token) -> RenderedPdf {
            if (failure == "in use") {
                // The second argument marks the file as being in use, which is what leads to the
                // status about an open PDF. The throw below leaves it out and leads to the status
                // about missing rights.
                throw OutputPermissionError(REFUSED_SAVE_TEXT, true);
            }
            if (failure == "permission") {
                throw OutputPermissionError("Не мога да запиша PDF файла: права");
            }
            if (failure == "font") {
                throw FontNotFoundError("Няма шрифт X.");
            }
            if (failure == "generation") {
                throw GenerationError("Недостатъчно думи за задача. Увеличи банката/шаблона.");
            }
            if (failure == "font file") {
                throw FontLoadError("/f/DejaVuSans.ttf: bad");
            }
            if (failure == "other") {
                throw std::runtime_error("out of luck");
            }
            return render_pdf(*settings.tpl, settings.options());
        };
        // The same path as in the success row, whose box text quotes it.
        t.generate_into("/tmp/kvilo_exercises_both.pdf");
        QCOMPARE(t.status(), status);
        // The whole list is compared, so a second box after the first would fail the test too.
        QCOMPARE(t.dialogs.boxes, std::vector<ShownBox>{box});
        // The preview of these settings, made meanwhile, does not hide the report.
        QVERIFY(t.wait_for_renders(1));
        QCOMPARE(t.status(), status);
    }

    void places_that_do_not_fit_reach_the_status_and_the_box() {
        const std::vector<std::string> places{
            "Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно)): изреченията не се побират в "
            "рамката",
            "Стр. 12 („Попълни думи в изречения“, Ниво 2 (по-трудно)): изреченията не се побират "
            "в рамката"};
        TestWindow t;
        QVERIFY(t.wait_for_renders(1));
        save_warning_of(t, places);
        const QString first = QString::fromStdString(places[0]);
        const QString second = QString::fromStdString(places[1]);
        // The status puts the places on one line, parted by "; ", while the box below gives each a
        // line of its own under "Внимание:".
        QCOMPARE(t.status(), "Готово ✅ (17 стр.) ⚠ " + first + "; " + second);
        QCOMPARE(t.dialogs.boxes.size(), 1u);
        QCOMPARE(t.dialogs.boxes[0].text,
                 "PDF е генериран успешно!\n\nСтраници: 17\nФайл:\n/tmp/out.pdf\n\n"
                 "Внимание:\n" +
                     first + "\n" + second);
    }

    // A big template's class set warns of hundreds of places: the box stays within the screen, its
    // button in reach, and the status line on its lines.
    void many_warnings_are_named_in_part_with_how_many_more() {
        std::vector<std::string> places;
        // 25 places are more than either the status or the box names, so both have to cut the
        // list, each at its own length.
        for (int page = 1; page <= 25; ++page) {
            places.push_back("Стр. " + std::to_string(page) +
                             ": изреченията не се побират в рамката");
        }
        TestWindow t;
        QVERIFY(t.wait_for_renders(1));
        save_warning_of(t, places);
        // The status names the first two places and counts the rest: 25 − 2 = 23.
        QCOMPARE(t.status(),
                 "Готово ✅ (17 стр.) ⚠ Стр. 1: изреченията не се побират в рамката; "
                 "Стр. 2: изреченията не се побират в рамката; … и още 23.");
        QStringList named;
        for (int page = 0; page < 10; ++page) {
            named << QString::fromStdString(places[page]);
        }
        const QStringList lines = t.dialogs.boxes.at(0).text.split('\n');
        // The box names the first ten and counts the rest: 25 − 10 = 15. Everything after the
        // heading is compared, so a line too many at the end would show as well.
        QCOMPARE(lines.mid(lines.indexOf("Внимание:") + 1), named << "… и още 15.");
    }

    // The numbered crossword of a template whose word has no room in any grid: the real worksheet
    // names the word where the window shows what did not fit.
    void a_crossword_word_left_out_reaches_the_status_and_the_box() {
        TestWindow t;
        QVERIFY(t.wait_for_renders(1));
        t.save_outcome = [](const std::filesystem::path&, const WorksheetSettings& settings,
                            std::stop_token) {
            // Works on a copy, so the long word is in this one PDF only and the window's own
            // template stays as it was.
            Json tpl = *settings.tpl;
            tpl[Json::json_pointer("/level1/crossword/5")] =
                Json::array({"електроцентрала", "Там се прави ток."});
            return render_pdf(tpl, settings.options());
        };
        // The word is left out of the numbered crossword's grid, so the numbers have to be on for
        // the warning to arise.
        QTest::mouseClick(&t.find<QCheckBox>("crossword_numbers_check"), Qt::LeftButton);
        // The choice of words depends on the seed, so a fixed one keeps the outcome, and with it
        // the page and the text of the warning, the same on each run.
        t.find<QLineEdit>("seed_entry").setText("7");
        t.generate_into("/tmp/out.pdf");
        const QString left_out =
            "Стр. 6 („Кръстословица“, Ниво 1 (по-лесно)): думата „електроцентрала“ не се побира в "
            "кръстословицата и е пропусната";
        QCOMPARE(t.status(), "Готово ✅ (17 стр.) ⚠ " + left_out);
        QCOMPARE(t.dialogs.boxes.size(), 1u);
        QVERIFY(t.dialogs.boxes[0].text.endsWith("Внимание:\n" + left_out));
    }

    void characters_the_font_cannot_draw_reach_the_status_and_the_box() {
        TestWindow t;
        QVERIFY(t.wait_for_renders(1));
        t.outcome = real_preview;
        QTest::mouseClick(&t.find<QRadioButton>("level_1"), Qt::LeftButton);
        QTest::mouseClick(&t.find<QCheckBox>("key_check"), Qt::LeftButton);
        // The first name holds one character the font lacks beside Cyrillic letters it has; the
        // second name has nothing wrong. Only the one character of the one pupil may be reported.
        t.dialogs.answer_class_list("王 Ли\nАна\n");
        t.click("names_btn");
        t.generate_into("/tmp/out.pdf");
        // In a class set, the pupil and the page as their own footer numbers it.
        const QString warning =
            "Вариант 1 — 王 Ли: Стр. 1: шрифтът няма знака „王“ (U+738B); на мястото му е "
            "квадратче";
        // Level 1 without the key has 8 pages for each pupil, so two names make 16.
        QCOMPARE(t.status(), "Готово ✅ (16 стр.) ⚠ " + warning);
        QCOMPARE(t.dialogs.boxes.size(), 1u);
        QCOMPARE(t.dialogs.boxes[0].text,
                 "PDF е генериран успешно!\n\nСтраници: 16\nФайл:\n/tmp/out.pdf\n\nВнимание:\n" +
                     warning);
    }

    void status_is_on_screen_before_the_work() {
        TestWindow t;
        // Declared after the window, so it is destroyed first and its reference to the label stays
        // valid.
        PaintLog log(t.find<QLabel>("status"));
        // Written on the thread that does the work and read here on the window's thread, hence
        // atomic. Zero means that the work has not begun.
        std::atomic<qint64> work_began{0};
        t.save_outcome = [&](const std::filesystem::path&, const WorksheetSettings& settings,
                             std::stop_token) {
            // Taken from the log's own clock, so that it can be compared with the times of the
            // paints.
            work_began = log.clock.nsecsElapsed();
            return render_pdf(*settings.tpl, settings.options());
        };
        t.generate_into("/tmp/out.pdf");
        // Without this, work that did not run would leave 0, and no paint could count as earlier
        // than that.
        QVERIFY(work_began > 0);
        QStringList painted_before_work;
        for (const auto& [text, at] : log.painted) {
            if (at < work_began) {
                painted_before_work << text;
            }
        }
        QVERIFY(!painted_before_work.isEmpty());
        // Other texts may have been painted earlier. What matters is the last one drawn before the
        // work began: setting the label's text without letting it be painted would leave the old
        // status on the screen.
        QCOMPARE(painted_before_work.last(), "Генерирам…");
    }

    void failure_leaves_settings_and_template_for_the_next_try() {
        TestWindow t;
        QTest::mouseClick(&t.find<QRadioButton>("level_2"), Qt::LeftButton);
        t.find<QLineEdit>("seed_entry").setText("7");
        t.outcome = real_preview;
        // The body only throws, so the return type has to be written out; left to deduction it
        // would be void, which does not fit the outcome a save must give.
        t.save_outcome = [](const std::filesystem::path&, const WorksheetSettings&,
                            std::stop_token) -> RenderedPdf {
            throw OutputPermissionError("refused", true);
        };
        t.generate_into("/tmp/out.pdf");
        t.save_outcome = [](const std::filesystem::path&, const WorksheetSettings& settings,
                            std::stop_token) {
            return render_pdf(*settings.tpl, settings.options());
        };
        t.generate_into("/tmp/out.pdf");

        // The failed try is recorded too, so the settings of the second one are at index 1.
        QCOMPARE(t.generations.size(), 2u);
        QCOMPARE(t.generations[1].level, "2");
        QCOMPARE(t.generations[1].seed, 7);
        QVERIFY(t.generations[1].tpl == DEFAULT_TEMPLATE());
        // Level 2 alone has 8 pages, and the key makes 9. The failed try has left neither its
        // status nor its settings behind.
        QCOMPARE(t.status(), "Готово ✅ (9 стр.)");
        QCOMPARE(t.dialogs.boxes.back().title, "Готово");
    }

    void open_pdf_button_hands_the_saved_file_to_the_desktop_data() {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("Отвори PDF") << true;
        QTest::newRow("OK") << false;
    }

    void open_pdf_button_hands_the_saved_file_to_the_desktop() {
        QFETCH(bool, chosen);
        TestWindow t;
        // With no action scripted, the success box is closed with OK, and nothing may be handed to
        // the desktop.
        if (chosen) {
            t.dialogs.choose_action();
        }
        t.generate_into("/tmp/лист.pdf");
        QCOMPARE(t.dialogs.boxes.size(), 1u);
        QCOMPARE(t.dialogs.boxes[0].action, "Отвори PDF");
        QCOMPARE(t.dialogs.opened, chosen ? QStringList{"/tmp/лист.pdf"} : QStringList{});
        QVERIFY(t.dialogs.script_used_up());
    }

    // The preview is made on a thread of its own: the window answers meanwhile, and says that
    // what it shows is not yet the new settings'.
    void preparing_says_so_until_the_new_preview_is_shown() {
        TestWindow t;
        // The first preview must be done before the gate is put in, or the gate could hold that
        // one as well.
        QVERIFY(t.wait_for_renders(1));
        // Shared between the test and the outcome, which may still be in use on a thread of the
        // window when this function's own variables are gone.
        auto gate = std::make_shared<Gate>();
        t.outcome = [gate](const WorksheetSettings& settings, int page,
                           std::shared_ptr<const ClassSetOutline> outline, std::stop_token stop) {
            // The answer is not used: the gate only delays here, and the stop is passed on to the
            // real preview.
            gate->wait(stop);
            return real_preview(settings, page, std::move(outline), stop);
        };
        QTest::mouseClick(&t.find<QRadioButton>("level_1"), Qt::LeftButton);
        // The count goes up when a preview begins, so it reaches 2 while the gate still holds the
        // work. Waiting for the finished preview here would not end before the gate is opened.
        QTRY_COMPARE(t.render_count(), 2u);
        QCOMPARE(t.status(), "Подготвям…");
        QCOMPARE(t.find<QLabel>("page_count").text(), "Подготвям…");
        // The old pages stay until the new ones come.
        QCOMPARE(t.find<QLabel>("preview_page_label").text(), "Стр. 1/17");
        // Turning a page while the new preview is held shows that the window still answers and
        // that the old document can still be read.
        QTest::mouseClick(&t.find<QPushButton>("preview_next"), Qt::LeftButton);
        QCOMPARE(t.find<QLabel>("preview_page_label").text(), "Стр. 2/17");
        gate->open();
        QVERIFY(t.wait_for_renders(2));
        QCOMPARE(t.status(), "Готов/а.");
        QCOMPARE(t.find<QLabel>("page_count").text(), "9 страници");
        // The page chosen meanwhile stays chosen in the new document, since page 2 exists among
        // its 9 pages as well.
        QCOMPARE(t.find<QLabel>("preview_page_label").text(), "Стр. 2/9");
    }

    // A change made while a preview is being made stops it; only the newest is shown.
    void a_change_overtakes_the_preview_under_way() {
        TestWindow t;
        QVERIFY(t.wait_for_renders(1));
        auto gate = std::make_shared<Gate>();
        t.outcome = [gate](const WorksheetSettings& settings, int page,
                           std::shared_ptr<const ClassSetOutline> outline, std::stop_token stop) {
            // Only seed 5 is held, and the gate is not opened anywhere in this test. The preview
            // of seed 5 can therefore end in one way only, by being asked to stop.
            if (settings.seed == 5 && gate->wait(stop)) {
                throw GenerationStopped();
            }
            return real_preview(settings, page, std::move(outline), stop);
        };
        auto& seed = t.find<QLineEdit>("seed_entry");
        seed.setText("5");
        // The preview of seed 5 must have begun before the next change; otherwise there would be
        // nothing under way to overtake.
        QTRY_COMPARE(t.render_count(), 2u);
        seed.setText("6");
        QVERIFY(t.wait_for_renders(3));
        QVERIFY(gate->was_stopped());
        QVERIFY(t.rendered_after(2, [&](const WorksheetSettings& s) { return s.seed == 6; }));
        QCOMPARE(t.status(), "Готов/а.");
        QCOMPARE(t.find<QLabel>("page_count").text(), "17 страници");
        // GenerationStopped is the normal end of overtaken work and not a failure to report, so no
        // box comes up.
        QVERIFY(t.dialogs.boxes.empty());
    }

    // The class list file is an input like the template: the PDF never replaces it, under any
    // name that reaches it.
    void refuses_to_save_over_its_class_list() {
        const TempDir dir;
        const std::filesystem::path list = dir / "клас.txt";
        write_bytes(list, "Иван\nМария\n");
        // A hard link is a second name for the same file, with nothing in the path to show it.
        // Comparing the two paths as text would miss it, so this needs real files in a real
        // folder.
        std::filesystem::create_hard_link(list, dir / "също.txt");
        TestWindow t;
        // The second argument names the file the list came from; that is the file the window has
        // to protect.
        t.dialogs.answer_class_list("Иван\nМария\n", {QString::fromStdString(list.string())});
        t.click("names_btn");
        for (const auto& target : {list, dir / "също.txt"}) {
            t.generate_into(QString::fromStdString(target.string()));
            QCOMPARE(t.dialogs.boxes.back(),
                     (ShownBox{ShownBox::Error, "Грешка",
                               QString::fromStdString("Файлът " + target.string() +
                                                      " е самият списък на класа " + list.string() +
                                                      ": PDF-ът би го заменил.\n\nИзбери друго "
                                                      "име за PDF файла.")}));
        }
        // The save is refused before any work is started, so the writer has been given nothing.
        QVERIFY(t.generations.empty());
        QCOMPARE(read_bytes(list), "Иван\nМария\n");
        QVERIFY(t.dialogs.script_used_up());
    }

    // Closing the window while a PDF is being written asks first; stopping leaves no PDF.
    void closing_during_a_save_asks_and_stops_it() {
        TestWindow t;
        auto gate = std::make_shared<Gate>();
        t.save_outcome = [gate](const std::filesystem::path&, const WorksheetSettings& settings,
                                std::stop_token stop) {
            if (gate->wait(stop)) {
                throw GenerationStopped();
            }
            return render_pdf(*settings.tpl, settings.options());
        };
        // The steps of a generation are made by hand here. generate_into comes back when the
        // outcome is there, and this save is held until it is stopped.
        t.dialogs.answer_file("/tmp/out.pdf");
        t.click("gen_btn");
        // Closing is tried only once the work has begun and waits at the gate.
        QTRY_COMPARE(t.generation_count(), 1u);
        QVERIFY(!t.find<QPushButton>("gen_btn").isEnabled());
        // "No" keeps the window open and lets the save go on: the gate has not seen a stop.
        t.dialogs.answer_yes_no(false);
        QVERIFY(!t.window.close());
        QVERIFY(t.window.isVisible());
        QVERIFY(!gate->was_stopped());
        t.dialogs.answer_yes_no(true);
        QVERIFY(t.window.close());
        // The stop is noticed on the thread of the save, so the test keeps asking for a while
        // instead of once.
        QTRY_VERIFY(gate->was_stopped());
        const ShownBox question{ShownBox::Question, "Затваряне",
                                "Записът на PDF файла още не е свършил. Да го спра ли и да "
                                "затворя програмата?"};
        // The same question twice and nothing else: a save that was stopped shows neither a
        // success box nor an error.
        QCOMPARE(t.dialogs.boxes, (std::vector<ShownBox>{question, question}));
    }

    void path_with_cyrillic_letters_reaches_the_writer_unchanged() {
        TestWindow t;
        const QString path = "/tmp/Упражнения за Мария/лист 1.pdf";
        t.generate_into(path);
        // The path holds spaces, Cyrillic letters and a folder with both. Any step that changed
        // its encoding or cut it at a space would make the two texts differ.
        QCOMPARE(t.generations[0].out_path.string(), path.toStdString());
        QVERIFY(t.dialogs.boxes[0].text.endsWith("Файл:\n" + path));
    }
};

QTEST_MAIN(GenerationTabTest)
#include "generation_tab_test.moc"
