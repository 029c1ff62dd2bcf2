// The window's look: the colours and fonts of the style table as they come out on screen. The
// grabs of both tabs are kept in the build folder for a person to look at.

#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRawFont>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextLayout>
#include <QToolTip>
#include <QtTest>

#include "app/window/bulgarian_texts.hpp"
#include "test_window.hpp"

using namespace kvilo::testing;

namespace {

// The colour `widget` shows at `point`, as painted with everything on top of it.
QColor colour_at(QWidget& widget, QPoint point) {
    // A grab is measured in device pixels while `point` is in the widget's own units, so the point
    // is scaled: at a ratio of 1.5, (4, 20) reads the pixel at (6, 30).
    return widget.grab().toImage().pixelColor(point * widget.devicePixelRatio());
}

// Qt writes colour names in lower case; upper case matches the spelling of the expected values.
// HexRgb leaves the alpha out, so only red, green and blue are compared.
QString name_of(const QColor& colour) {
    return colour.name(QColor::HexRgb).toUpper();
}

// A failed QVERIFY in here marks the test as failed but returns only from this helper, so the
// calling test goes on.
void save_grab(QWidget& widget, const QString& name) {
    // Layouts settle in posted events, as they would before the next paint on screen.
    QCoreApplication::sendPostedEvents();
    // mkpath also succeeds when the folder is already there. A grab kept from an earlier run is
    // overwritten by the one of the same name.
    QVERIFY(QDir().mkpath(KVILO_GRAB_DIR));
    QVERIFY(widget.grab().save(QString(KVILO_GRAB_DIR) + "/" + name + ".png"));
}

}  // namespace

// Every test builds a TestWindow of its own, so a pressed button or an edited text does not carry
// over to the next. Some checks read painted pixels, which shows what the style really draws;
// others read the palette and the font, where antialiased text would make a single pixel
// unreliable.
class WindowStyleTest : public QObject {
    Q_OBJECT

  private slots:
    // The grabs show the window as the program shows it, Qt's own texts in Bulgarian.
    void initTestCase() { kvilo::use_bulgarian_texts(*QApplication::instance()); }

    // `tab` is the page the widget is on, 0 for generation and 1 for the editor; `widget` is its
    // object name.
    void background_colours_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("colour");
        QTest::newRow("card") << 0 << "card"
                              << "#0B1220";
        QTest::newRow("panel") << 0 << "panel"
                               << "#111A2E";
        QTest::newRow("generation tab") << 0 << "tab_gen"
                                        << "#111A2E";
        QTest::newRow("settings row") << 0 << "row1"
                                      << "#111A2E";
        QTest::newRow("generate button") << 0 << "gen_btn"
                                         << "#2563EB";
        QTest::newRow("help button") << 0 << "help_btn"
                                     << "#0F766E";
        QTest::newRow("editor tab") << 1 << "tab_ed"
                                    << "#111A2E";
        QTest::newRow("load button") << 1 << "btn_load"
                                     << "#334155";
        QTest::newRow("save button") << 1 << "btn_save"
                                     << "#334155";
        QTest::newRow("validate button") << 1 << "btn_validate"
                                         << "#0F766E";
        QTest::newRow("apply button") << 1 << "btn_apply"
                                      << "#2563EB";
        QTest::newRow("reset button") << 1 << "btn_reset"
                                      << "#111827";
    }

    void background_colours() {
        QFETCH(int, tab);
        QFETCH(QString, widget);
        QFETCH(QString, colour);
        TestWindow t;
        // The page is opened first so that the widget has been laid out at its real height when
        // the point is worked out from it.
        t.find<QTabWidget>("nb").setCurrentIndex(tab);
        QWidget& target = t.find<QWidget>(widget.toUtf8());
        // Inside the frame, beside any text.
        QCOMPARE(name_of(colour_at(target, {4, target.height() / 2})), colour);
    }

    void pressed_button_darkens() {
        TestWindow t;
        auto& gen_btn = t.find<QPushButton>("gen_btn");
        // setDown gives the pressed look without a click, so the button's action does not run.
        gen_btn.setDown(true);
        QCOMPARE(name_of(colour_at(gen_btn, {4, gen_btn.height() / 2})), "#1D4ED8");
        auto& help_btn = t.find<QPushButton>("help_btn");
        help_btn.setDown(true);
        // Here the pressed colour is the brighter one: from #0F766E at rest, green rises from 0x76
        // to 0x94.
        QCOMPARE(name_of(colour_at(help_btn, {4, help_btn.height() / 2})), "#0D9488");
    }

    // The rows rely on the state of a newly opened window: both levels chosen and the key switched
    // on.
    void indicators_show_the_choice_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("colour");
        QTest::newRow("chosen level") << "level_both"
                                      << "#2563EB";
        QTest::newRow("other level") << "level_1"
                                     << "#FFFFFF";
        QTest::newRow("key on") << "key_check"
                                << "#2563EB";
    }

    void indicators_show_the_choice() {
        QFETCH(QString, widget);
        QFETCH(QString, colour);
        TestWindow t;
        auto& button = t.find<QAbstractButton>(widget.toUtf8());
        QStyleOptionButton option;
        // The style works out the indicator's place from this option, which takes its rectangle
        // and state from the button. The test thus follows the style's own geometry and needs no
        // fixed pixel positions.
        option.initFrom(&button);
        // One test serves both kinds of button; whatever is not a radio button is treated as a
        // check box.
        const bool radio = qobject_cast<QRadioButton*>(&button) != nullptr;
        const QRect indicator = button.style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
            &button);
        // The middle of a radio button's dot; a check box's corner, away from the tick.
        const QPoint point = radio ? indicator.center() : indicator.topLeft() + QPoint(1, 1);
        QCOMPARE(name_of(colour_at(button, point)), colour);
    }

    void editor_is_dark_without_wrapping() {
        TestWindow t;
        t.find<QTabWidget>("nb").setCurrentIndex(1);
        auto& editor = t.find<QPlainTextEdit>("editor");
        QCOMPARE(name_of(editor.palette().color(QPalette::Base)), "#0B1220");
        QCOMPARE(name_of(editor.palette().color(QPalette::Text)), "#E5E7EB");
        QCOMPARE(editor.lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(editor.verticalScrollBar()->isVisible());
        // The bar below shows only while a line is wider than the view.
        t.set_editor_text("{\"a\": 1}");
        // The bar's range is brought up to date as events are processed, so the check is repeated
        // until it holds or times out.
        QTRY_VERIFY(!editor.horizontalScrollBar()->isVisible());
        // 400 wide letters on one line cannot fit the view, and as lines are not wrapped, the bar
        // has to appear.
        t.set_editor_text("{\"a\": \"" + QString(400, u'ш') + "\"}");
        QTRY_VERIFY(editor.horizontalScrollBar()->isVisible());
        // The bar has to be the one that carries this object name, since a style rule or a search
        // by name depends on it.
        QCOMPARE(editor.horizontalScrollBar()->objectName(), "xscroll");
        QCOMPARE(editor.lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(editor.font().pixelSize(), 10);
        // font() tells only what was asked for. QFontInfo describes the font actually found on
        // this machine, so a fallback to a proportional one is caught.
        QVERIFY(QFontInfo(editor.font()).fixedPitch());
    }

    void fonts_and_text_colours_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("pixel_size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("colour");
        QTest::newRow("title") << "title" << 16 << true << "#FFFFFF";
        QTest::newRow("description") << "description" << 11 << false << "#E5E7EB";
        QTest::newRow("status line") << "status" << 10 << false << "#A7F3D0";
        QTest::newRow("settings caption") << "settings" << 12 << true << "#E5E7EB";
        QTest::newRow("level button") << "level_1" << 11 << false << "#E5E7EB";
        QTest::newRow("key box") << "key_check" << 11 << false << "#E5E7EB";
        QTest::newRow("generate button") << "gen_btn" << 11 << true << "#FFFFFF";
        QTest::newRow("help button") << "help_btn" << 11 << false << "#FFFFFF";
        QTest::newRow("load button") << "btn_load" << 10 << true << "#FFFFFF";
        QTest::newRow("reset button") << "btn_reset" << 10 << false << "#FFFFFF";
        QTest::newRow("instructions") << "instructions" << 11 << false << "#E5E7EB";
    }

    void fonts_and_text_colours() {
        QFETCH(QString, widget);
        QFETCH(int, pixel_size);
        QFETCH(bool, bold);
        QFETCH(QString, colour);
        TestWindow t;
        QWidget& target = t.find<QWidget>(widget.toUtf8());
        // pixelSize() is -1 for a font set in points, so this also checks that the size was given
        // in pixels.
        QCOMPARE(target.font().pixelSize(), pixel_size);
        QCOMPARE(target.font().bold(), bold);
        // foregroundRole() gives the palette role the widget draws its text with, such as
        // ButtonText for a push button, so one line serves labels and buttons alike.
        QCOMPARE(name_of(target.palette().color(target.foregroundRole())), colour);
    }

    void grabs_of_both_tabs() {
        TestWindow t;
        auto& nb = t.find<QTabWidget>("nb");
        for (int tab = 0; tab < nb.count(); ++tab) {
            nb.setCurrentIndex(tab);
            // The object name of each page becomes its file name, for example tab_gen.png and
            // tab_ed.png.
            save_grab(t.window, nb.currentWidget()->objectName());
        }
        // The editor tab at work: a missing comma found, the find bar open, the outcome shown.
        auto& editor = t.find<QPlainTextEdit>("editor");
        // Takes out the comma after "1.0", which leaves the text invalid as JSON.
        editor.setPlainText(editor.toPlainText().replace("\"1.0\",", "\"1.0\""));
        t.click("btn_reset");
        // Undoes the reset just made, so that the text without its comma is back before it is
        // validated.
        QTest::keySequence(&editor, QKeySequence::Undo);
        t.click("btn_validate");
        QTest::keySequence(&t.window, QKeySequence::Find);
        save_grab(t.window, "tab_ed_at_work");

        QMenu& menu = *t.window.menuBar()->actions()[0]->menu();
        // popup() returns at once, whereas exec() would block here until the menu was closed.
        menu.popup(t.window.mapToGlobal(QPoint(0, 20)));
        // The menu is a window of its own and is grabbed only once it is up on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        save_grab(menu, "help_menu");
    }

    void tabs_scroll_bar_and_reset_button_are_dark_data() {
        QTest::addColumn<QString>("widget");
        // An offset from the far edge keeps the rows independent of the widget's size, which the
        // layout decides.
        QTest::addColumn<QPoint>("point");  // negative: from the right or bottom edge
        QTest::addColumn<QString>("colour");
        QTest::newRow("tab pane frame") << "nb" << QPoint(0, -40) << "#334155";
        QTest::newRow("scroll bar groove") << "yscroll" << QPoint(1, -3) << "#0B1220";
        QTest::newRow("scroll bar handle") << "yscroll" << QPoint(6, 8) << "#334155";
        // This row and the next differ only in x: 0 lies on the frame and 3 just inside it, so
        // they tell the border's colour from the filling's.
        QTest::newRow("reset button frame") << "btn_reset" << QPoint(0, 10) << "#334155";
        QTest::newRow("reset button inside") << "btn_reset" << QPoint(3, 10) << "#111827";
    }

    void tabs_scroll_bar_and_reset_button_are_dark() {
        QFETCH(QString, widget);
        QFETCH(QPoint, point);
        QFETCH(QString, colour);
        TestWindow t;
        // The scroll bar and the reset button are on the editor page, so it has to be the open
        // one.
        t.find<QTabWidget>("nb").setCurrentIndex(1);
        QWidget& target = t.find<QWidget>(widget.toUtf8());
        // A negative coordinate is added to the size: in a bar 400 pixels high, y = -3 becomes
        // 397, while y = 8 stays 8.
        const QPoint at(point.x() < 0 ? target.width() + point.x() : point.x(),
                        point.y() < 0 ? target.height() + point.y() : point.y());
        QCOMPARE(name_of(colour_at(target, at)), colour);
    }

    void tabs_show_which_one_is_open() {
        TestWindow t;
        QTabBar& tabs = *t.find<QTabWidget>("nb").tabBar();
        const auto inside = [&tabs](int tab) {
            // Four pixels in from the tab's lower left corner, which is clear of both its frame
            // and its caption.
            return colour_at(tabs, tabs.tabRect(tab).bottomLeft() + QPoint(4, -4));
        };
        // The window starts on the first tab. The open tab has the colour of the panel below it
        // and the closed one the darker colour of the card.
        QCOMPARE(name_of(inside(0)), "#111A2E");
        QCOMPARE(name_of(inside(1)), "#0B1220");
    }

    void dialogs_and_message_boxes_are_dark() {
        TestWindow t;
        // The box lives on the stack but has the window as its parent. Declared after `t`, it is
        // destroyed first; the other way round, the window would delete it as its child.
        QMessageBox box(QMessageBox::Question, "Незапазени промени",
                        "Имаш промени в шаблона, които не са приложени или записани. Да затворя "
                        "ли програмата?",
                        QMessageBox::Yes | QMessageBox::No, &t.window);
        // show() leaves the test running, where exec() would wait for an answer.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        save_grab(box, "message_box");
        QCOMPARE(name_of(colour_at(box, {2, 2})), "#111A2E");
        QCOMPARE(name_of(box.palette().color(QPalette::WindowText)), "#E5E7EB");

        QFileDialog dialog(&t.window, "Запази шаблон като…");
        // A dialog drawn by the system would not take on the window's style and could not be
        // grabbed as a widget.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        save_grab(dialog, "file_dialog");
        QCOMPARE(name_of(colour_at(dialog, {2, 2})), "#111A2E");
        QCOMPARE(name_of(dialog.palette().color(QPalette::Base)), "#0B1220");

        // Tooltips have a palette of their own, shared by the whole application, so the window's
        // colours say nothing about them.
        QCOMPARE(name_of(QToolTip::palette().color(QPalette::ToolTipBase)), "#111827");
        QCOMPARE(name_of(QToolTip::palette().color(QPalette::ToolTipText)), "#E5E7EB");
    }

    void status_line_emoji_has_a_glyph() {
        TestWindow t;
        // Lays the text out as Qt would draw it in the status line's font, including any fallback
        // font for characters that font lacks.
        QTextLayout layout(QString("Готово ✅"), t.find<QLabel>("status").font());
        layout.beginLayout();
        // glyphRuns() has nothing to return until a line has been laid out, even for a text this
        // short.
        layout.createLine();
        layout.endLayout();
        bool found = false;
        // Each run uses a single font, so the emoji may well come in a different run from the
        // Cyrillic letters.
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (run.rawFont().supportsCharacter(U'✅')) {
                found = true;
                // Glyph 0 is the font's mark for a missing character, usually an empty box.
                QVERIFY(!run.glyphIndexes().contains(0));
            }
        }
        // When no run's font has the character, the loop finds nothing to check; the message then
        // points at the fonts installed on the machine and not at the window.
        QVERIFY2(found, "no installed font has U+2705");
    }
};

QTEST_MAIN(WindowStyleTest)
#include "window_style_test.moc"
