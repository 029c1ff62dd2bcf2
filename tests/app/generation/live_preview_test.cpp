// The preview in the tab "Генериране": what it shows, how it follows the settings and the applied
// template, its pages and keys, its failures, and that saving writes what it shows.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

#include "app/generation/live_preview.hpp"
#include "app/generation/preview_pane.hpp"
#include "support/poppler.hpp"
#include "support/temp_dir.hpp"
#include "support/template_fixtures.hpp"
#include "template/template_text.hpp"
#include "test_window.hpp"
#include "worksheet/output_file.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

// Compared as a whole with the label of the preview pane, so the wording, the task name and the
// level all have to match.
const QString SHORTFALL =
    "Недостатъчно думи за задача. Увеличи банката/шаблона. (verb_derive, ниво 2)";
// Also compared whole: the blank lines, the closing newline and the single backslashes of the path
// (doubled here only as C++ escapes) are part of what is expected.
const QString NO_FONT =
    "Не намерих шрифт с кирилица.\n\nРешение:\n1) Сложи до програмата: DejaVuSans.ttf и "
    "DejaVuSans-Bold.ttf\nили\n2) Провери дали имаш Arial/Calibri/Times/Tahoma в "
    "C:\\Windows\\Fonts.\n";

// The text of one page (from 0) of the PDF file at `path`, as poppler reads it.
QString page_text_of_file(const std::filesystem::path& path, int page) {
    return QString::fromStdString(read_words(path).at(page).text());
}

// The text of one page of the worksheet the pane shows, read from the PDF that saving it writes.
QString page_text(const PreviewPane& pane, int page) {
    const TempDir dir;
    // The document is dereferenced unchecked, so call this only while the pane holds one. The
    // bytes come from the pane itself and not from a new generation, which is what lets the tests
    // set them against other sources.
    write_bytes(dir / "shown.pdf", pdf_of_shown(*pane.shown_document()));
    return page_text_of_file(dir / "shown.pdf", page);
}

// Page 5 of the worksheet that the command line writes for `seed`.
QString command_line_page_5(const TempDir& dir, const QString& seed) {
    // The seed is part of the file name, so calls for 42 and 137 can share one directory without
    // overwriting each other.
    const std::filesystem::path out = dir / ("cli_" + seed.toStdString() + ".pdf");
    QProcess cli;
    cli.start(KVILO_CLI, {"generate", "-s", seed, "-o", QString::fromStdString(out.string())});
    // waitForFinished is also false when the program could not be started or runs past Qt's
    // default limit. The helper returns a value, so it cannot use QVERIFY, which returns nothing;
    // qFatal ends the run instead.
    if (!cli.waitForFinished() || cli.exitCode() != 0) {
        qFatal("kvilo-cli failed: %s", cli.readAllStandardError().constData());
    }
    // Pages count from 0 here, so 4 is page 5.
    return page_text_of_file(out, 4);
}

}  // namespace

// Each test drives the window through its widgets, waits for a number of previews, then looks at
// what the pane shows and at the settings recorded in `renders`. Previews are counted from the
// start of the window: the first one is number 1, so a test that changes one setting waits for 2.
// Tests that need true page contents use RealWindow; the others take TestWindow as it is.
class LivePreviewTest : public QObject {
    Q_OBJECT

    // A window that makes real worksheets, with its first preview shown.
    struct RealWindow : TestWindow {
        // The base window is built first, then its outcome is replaced before the wait. A QVERIFY
        // here would only leave the constructor and let the test go on without a preview, hence
        // qFatal.
        RealWindow() {
            outcome = real_preview;
            if (!wait_for_renders(1)) {
                qFatal("the first preview was never made");
            }
        }
        PreviewPane& pane() { return find<PreviewPane>("preview"); }
        // The reference is to the document held at the time of the call. Take it again after a
        // change of settings or page, since the pane may then hold another.
        const WorksheetPreview& shown() { return *pane().shown_document(); }
        QString page_label() { return find<QLabel>("preview_page_label").text(); }
        // A key pressed while the seed entry has the focus.
        void press(Qt::Key key) {
            // The focus is put in a text field on purpose: the page keys have to turn the preview
            // even while the user is typing there.
            auto& seed = find<QLineEdit>("seed_entry");
            seed.setFocus();
            QTest::keyClick(&seed, key);
        }
    };

  private slots:
    void shows_the_first_page_once_the_window_is_on_screen() {
        TestWindow t;
        QVERIFY(t.wait_for_renders(1));
        QCOMPARE(t.renders.size(), 1u);
        QVERIFY(*t.renders[0].tpl == DEFAULT_TEMPLATE());
        // The settings the window starts with. Other tests build on them, such as the 17 pages and
        // seed 42.
        QVERIFY(t.renders[0].options() == (WorksheetOptions{"both", true, 42}));
        QCOMPARE(t.find<QLabel>("preview_page_label").text(), "Стр. 1/17");
        QCOMPARE(t.find<QStackedWidget>("preview_stack").currentWidget()->objectName(),
                 "preview_scroll");
        QVERIFY(t.dialogs.boxes.empty());
        QCOMPARE(t.status(), "Готов/а.");
    }

    // Qt runs this before the test of the same name and then runs that test once per row. A level
    // takes 8 pages and the key adds one, so both levels with the key give 8 + 8 + 1 = 17.
    void page_count_for_each_choice_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<bool>("key");
        QTest::addColumn<int>("pages");
        QTest::newRow("level 1 with key") << "level_1" << true << 9;
        QTest::newRow("level 1 without key") << "level_1" << false << 8;
        QTest::newRow("level 2 with key") << "level_2" << true << 9;
        QTest::newRow("level 2 without key") << "level_2" << false << 8;
        QTest::newRow("both with key") << "level_both" << true << 17;
        QTest::newRow("both without key") << "level_both" << false << 16;
    }

    void page_count_for_each_choice() {
        QFETCH(QString, radio);
        QFETCH(bool, key);
        QFETCH(int, pages);
        RealWindow t;
        QTest::mouseClick(&t.find<QRadioButton>(radio.toUtf8()), Qt::LeftButton);
        if (!key) {
            QTest::mouseClick(&t.find<QCheckBox>("key_check"), Qt::LeftButton);
        }
        // Waits for 1 and not 2, because the row "both with key" picks what is already set, so no
        // second preview can be counted on.
        QVERIFY(t.wait_for_renders(1));
        QCOMPARE(t.pane().page_count(), pages);
        QCOMPARE(t.shown().pages, pages);
        QCOMPARE(t.page_label(), QString("Стр. 1/%1").arg(pages));
        // The two clicks are previewed on threads of their own, which may start out of order.
        QVERIFY(t.rendered([&](const WorksheetSettings& settings) {
            // mid(6) drops "level_" from the object name: "level_1" gives "1" and "level_both"
            // gives "both", the values used in the settings.
            return settings.which_level == radio.mid(6).toStdString() &&
                   settings.include_key == key;
        }));
        QVERIFY(t.dialogs.boxes.empty());
    }

    void a_typed_seed_shows_what_the_command_line_writes() {
        TempDir dir;
        RealWindow t;
        const QString seed_42 = page_text(t.pane(), 4);
        QCOMPARE(seed_42, command_line_page_5(dir, "42"));

        auto& seed = t.find<QLineEdit>("seed_entry");
        seed.clear();
        // Clearing the field and typing three digits changes the text four times, yet only one
        // more preview is expected.
        QTest::keyClicks(&seed, "137");
        // The number is made once the typing pauses, not for each key.
        QVERIFY(t.wait_for_renders(2));
        // Waiting for twice the pause gives a surplus preview time to turn up before the count is
        // checked.
        QTest::qWait(2 * LivePreview::TYPING_PAUSE_MS);
        QCOMPARE(t.renders.size(), 2u);
        QVERIFY(t.rendered_after(1, [&](const WorksheetSettings& s) { return s.seed == 137; }));
        const QString seed_137 = page_text(t.pane(), 4);
        QCOMPARE(seed_137, command_line_page_5(dir, "137"));
        // Without this, the two comparisons above would also pass if the seed had no effect on the
        // page.
        QVERIFY(seed_137 != seed_42);
    }

    // The save makes the PDF of the settings afresh, on a thread of its own: the same settings
    // give the same pages, so it writes what the preview shows.
    void saving_writes_the_worksheet_the_preview_shows() {
        TempDir dir;
        RealWindow t;
        // The real save runs here, and the file is read back so that the result carries the bytes
        // that reached the disk.
        t.save_outcome = [](const std::filesystem::path& out_path,
                            const WorksheetSettings& settings, std::stop_token stop) {
            const BuiltPdf built = WorksheetOutput::real().save(out_path, settings, stop);
            return RenderedPdf{read_bytes(out_path), built.pages, built.warnings};
        };
        QTest::mouseClick(&t.find<QRadioButton>("level_1"), Qt::LeftButton);
        QVERIFY(t.wait_for_renders(2));
        // Taken before the save, so the file is compared with what was on show when saving began.
        const std::string shown = pdf_of_shown(t.shown());
        const std::filesystem::path out = dir / "лист.pdf";
        t.generate_into(QString::fromStdString(out.string()));

        QCOMPARE(t.status(), "Готово ✅ (9 стр.)");
        QVERIFY(read_bytes(out) == shown);
        for (int page = 0; page < 9; ++page) {
            QCOMPARE(page_text_of_file(out, page), page_text(t.pane(), page));
        }
        // The worksheet a generation of its own writes for these settings.
        QVERIFY(shown == render_pdf(DEFAULT_TEMPLATE(), "1", true, 42).bytes);
        // The preview stays as it was.
        QCOMPARE(t.render_count(), 2u);
    }

    void saving_before_the_typing_pause_ends_saves_the_new_seed_and_shows_it() {
        TempDir dir;
        RealWindow t;
        // setText starts the typing pause and the save follows at once, so the new seed has not
        // been previewed yet.
        t.find<QLineEdit>("seed_entry").setText("9");
        t.generate_into("/tmp/out.pdf");
        QVERIFY(t.wait_for_renders(2));
        QCOMPARE(t.renders.size(), 2u);
        QCOMPARE(t.generations.size(), 1u);
        QCOMPARE(t.generations[0].seed, 9);
        // The bytes saved and the bytes shown have to be the same, although the seed changed just
        // before the save.
        QVERIFY(t.generations[0].bytes == pdf_of_shown(t.shown()));
        QCOMPARE(page_text(t.pane(), 4), command_line_page_5(dir, "9"));
        // The pause ends with nothing left to make.
        QTest::qWait(2 * LivePreview::TYPING_PAUSE_MS);
        QCOMPARE(t.renders.size(), 2u);
    }

    void failure_shows_in_the_pane_and_no_box_data() {
        QTest::addColumn<bool>("fonts");
        QTest::addColumn<QString>("message");
        QTest::newRow("too few words for level 2") << true << SHORTFALL;
        QTest::newRow("no Cyrillic font") << false << NO_FONT;
    }

    void failure_shows_in_the_pane_and_no_box() {
        QFETCH(bool, fonts);
        QFETCH(QString, message);
        // Declared before the window, so it is destroyed after it: the outcome below refers to it
        // and may be called from a preview thread.
        TempDir empty;
        RealWindow t;
        if (!fonts) {
            // Replaced only after RealWindow has shown its first preview, so the failure strikes a
            // pane that already has pages. Both font paths lead to an empty directory, where no
            // font can be found.
            t.outcome = [&empty](const WorksheetSettings& s, int page,
                                 std::shared_ptr<const ClassSetOutline> outline,
                                 std::stop_token stop) {
                return preview_worksheet(*s.tpl, s.options(), page,
                                         {empty.path().string(), empty.path().string(), {}}, stop,
                                         std::move(outline));
            };
        }
        // Both rows use this template. Without fonts, the message about the font is therefore
        // expected even though the words are too few as well.
        t.set_editor_text(QString::fromStdString(template_json_text(level2_shortfall())));
        t.click("btn_apply");
        // Drops whatever boxes applying the template opened, so the check further down sees only
        // those opened after it.
        t.dialogs.boxes.clear();
        t.find<QTabWidget>("nb").setCurrentIndex(0);
        QTest::mouseClick(&t.find<QRadioButton>("level_2"), Qt::LeftButton);

        auto& stack = t.find<QStackedWidget>("preview_stack");
        // Three previews: the first one, the one for the applied template and the one for level 2.
        QVERIFY(t.wait_for_renders(3));
        QCOMPARE(stack.currentWidget()->objectName(), "preview_message");
        QCOMPARE(t.find<QLabel>("preview_message").text(), message);
        QCOMPARE(t.page_label(), "");
        QVERIFY(!t.find<QPushButton>("preview_prev").isEnabled());
        QVERIFY(!t.find<QPushButton>("preview_next").isEnabled());
        QVERIFY(t.dialogs.boxes.empty());
        QCOMPARE(t.editor_status(), "Шаблонът е приложен ✅");

        // Level 1 has enough words in this template, so the pane has to recover from the message.
        // Without a font it would fail too, so that row stops here.
        if (fonts) {
            QTest::mouseClick(&t.find<QRadioButton>("level_1"), Qt::LeftButton);
            QVERIFY(t.wait_for_renders(4));
            QCOMPARE(stack.currentWidget()->objectName(), "preview_scroll");
            QCOMPARE(t.page_label(), "Стр. 1/9");
        }
    }

    void pages_turn_with_buttons_and_keys_and_stay_across_changes() {
        RealWindow t;
        // Setting the focus takes effect only in an active window, and `press` relies on it.
        QApplication::setActiveWindow(&t.window);
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        auto& previous = t.find<QPushButton>("preview_prev");
        auto& next = t.find<QPushButton>("preview_next");
        QVERIFY(!previous.isEnabled());
        // Four steps from page 1 lead to page 5.
        for (int i = 0; i < 4; ++i) {
            t.press(Qt::Key_PageDown);
        }
        QCOMPARE(t.page_label(), "Стр. 5/17");
        const QString seed_42_page_5 = page_text(t.pane(), 4);

        t.find<QLineEdit>("seed_entry").setText("8");
        QVERIFY(t.wait_for_renders(2));
        // The page number is kept because the new worksheet also has 17 pages; only its contents
        // change.
        QCOMPARE(t.page_label(), "Стр. 5/17");
        QVERIFY(page_text(t.pane(), 4) != seed_42_page_5);

        // One step back by key and one by button: 5, 4, 3.
        t.press(Qt::Key_PageUp);
        QTest::mouseClick(&previous, Qt::LeftButton);
        QCOMPARE(t.page_label(), "Стр. 3/17");
        // From page 3, 14 clicks reach page 17. The other six land on a disabled button and must
        // change nothing.
        for (int i = 0; i < 20; ++i) {
            QTest::mouseClick(&next, Qt::LeftButton);
        }
        QCOMPARE(t.page_label(), "Стр. 17/17");
        QVERIFY(!next.isEnabled());

        // Level 1 has no page 17: back to the first page once its pages are shown.
        QTest::mouseClick(&t.find<QRadioButton>("level_1"), Qt::LeftButton);
        QVERIFY(t.wait_for_renders(3));
        QCOMPARE(t.page_label(), "Стр. 1/9");
    }

    // Of a class set the pane holds one part, a pupil's pages or a variant's key; another is made
    // when it is turned to, and its pages are the set's own.
    void another_pupils_pages_are_made_when_turned_to() {
        RealWindow t;
        const std::vector<std::string> names{"Иван", "Мария", "Дара"};
        t.dialogs.answer_class_list("Иван\nМария\nДара\n");
        t.click("names_btn");
        QVERIFY(t.wait_for_renders(2));
        // 16 pages for each of the three pupils make 48, and the keys add 3. The pane holds only
        // the first 16.
        QCOMPARE(t.page_label(), "Стр. 1/51");
        QCOMPARE(t.shown().recorded.pages().size(), 16u);
        // The whole set recorded in one go, as the measure for the parts the pane makes one at a
        // time.
        const RecordedWorksheet whole =
            record_worksheet(DEFAULT_TEMPLATE(), {.set = ClassSet{1, names}});

        auto& stack = t.find<QStackedWidget>("preview_stack");
        // Pages 40 and 3 both need a part that is not held: the first part ends at page 16, and a
        // part of at most 16 pages that holds page 50 cannot start before page 35. Page 50 may
        // already be held after 40, hence the condition below.
        for (const int page : {40, 50, 3}) {
            t.find<QSpinBox>("preview_page_field").setValue(page);
            if (!t.shown().holds(page - 1)) {
                QCOMPARE(t.find<QLabel>("preview_message").text(), "Подготвям страницата…");
            }
            // Both conditions are needed: the making has to be over and the pane has to have gone
            // back from the message to the page.
            QTRY_VERIFY(!t.preparing() && stack.currentWidget()->objectName() == "preview_scroll");
            QCOMPARE(t.page_label(), QString("Стр. %1/51").arg(page));
            const WorksheetPreview& shown = t.shown();
            QVERIFY(shown.holds(page - 1));
            // `first` is the index in the set of the part's first page. If it were 32, page 40
            // would be index 39 in the set and 39 - 32 = 7 in the part.
            QVERIFY(shown.recorded.pages()[page - 1 - shown.first] ==
                    whole.drawing.pages()[page - 1]);
            QVERIFY(shown.recorded.pages().size() <= 16u);
        }
        QVERIFY(t.dialogs.boxes.empty());
    }

    void follows_the_applied_template() {
        TestWindow t;
        QVERIFY(t.wait_for_renders(1));
        Json custom = DEFAULT_TEMPLATE();
        // One changed name is enough to tell this template from the default, while the exercises
        // stay as they were.
        custom["meta"]["name"] = "Друг";
        t.set_editor_text(QString::fromStdString(template_json_text(custom)));
        // Text in the editor is not followed until it is applied.
        QCOMPARE(t.render_count(), 1u);
        t.click("btn_apply");
        QVERIFY(t.wait_for_renders(2));
        QCOMPARE(t.renders.size(), 2u);
        QVERIFY(t.rendered_after(1, [&](const WorksheetSettings& s) { return *s.tpl == custom; }));

        t.click("btn_reset");
        QVERIFY(t.wait_for_renders(3));
        QCOMPARE(t.renders.size(), 3u);
        // Skips the first two previews; the very first one used the default template as well and
        // would satisfy the check by itself.
        QVERIFY(t.rendered_after(
            2, [&](const WorksheetSettings& s) { return *s.tpl == DEFAULT_TEMPLATE(); }));
    }

    void page_is_as_wide_as_the_pane_at_any_window_size_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("first size") << QSize(1180, 760);
        QTest::newRow("minimum size") << QSize(860, 600);
        QTest::newRow("large") << QSize(1600, 1000);
    }

    void page_is_as_wide_as_the_pane_at_any_window_size() {
        QFETCH(QSize, size);
        RealWindow t;
        t.window.resize(size);
        auto& scroll = t.find<QScrollArea>("preview_scroll");
        auto& page = t.find<QLabel>("preview_page");
        // Tried repeatedly, because the page takes its new width only once the resize has been
        // handled by the event loop.
        QTRY_COMPARE(page.width(), scroll.viewport()->width());
        // Room for a readable page even at the minimum size, and the A4 shape.
        QVERIFY2(page.width() >= 250, qPrintable(QString::number(page.width())));
        // A4 is 210 by 297 mm, so a page 849 pixels high should be about 600 wide. The 2 pixels
        // allow for rounding.
        QVERIFY(std::abs(page.height() * 210.0 / 297.0 - page.width()) <= 2);
        // The paper is white, as it prints, whatever the pane's own colour.
        const QImage shown = page.pixmap().toImage();
        // One pixel in from the left edge, halfway down: inside the paper but in its margin, clear
        // of print.
        QCOMPARE(QColor(shown.pixel(1, shown.height() / 2)), QColor(Qt::white));
    }

    // Ctrl+0 shows the whole page within the pane, as readers do, and Ctrl+1 the page as wide as
    // the pane again; the choice says which.
    void the_preview_zooms_to_the_whole_page_and_back() {
        RealWindow t;
        // focusWidget() is null while no window of the application is active, and the key
        // sequences below are sent to it.
        t.activate();
        auto& scroll = t.find<QScrollArea>("preview_scroll");
        auto& page = t.find<QLabel>("preview_page");
        auto& zoom = t.find<QComboBox>("preview_zoom");
        QTRY_COMPARE(page.width(), scroll.viewport()->width());
        // Makes sure the page does not fit in height to begin with; otherwise the zoom would have
        // nothing to change.
        QVERIFY(page.height() > scroll.viewport()->height());
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_0));
        QCOMPARE(zoom.currentText(), "Цяла страница");
        QTRY_VERIFY(std::abs(page.height() - scroll.viewport()->height()) <= 1);
        QVERIFY(page.width() < scroll.viewport()->width());
        QVERIFY(std::abs(page.height() * 210.0 / 297.0 - page.width()) <= 2);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_1));
        QCOMPARE(zoom.currentText(), "По ширина");
        QTRY_COMPARE(page.width(), scroll.viewport()->width());
    }
};

// Makes a main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(LivePreviewTest)
#include "live_preview_test.moc"
