// The template editor widget: its line-number gutter, the cursor's place counted in characters,
// the jump to a place with its line highlighted, and the replacement that Ctrl+Z takes back.

#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include "app/editor/code_editor.hpp"

// Drives a real CodeEditor through Qt Test: a test builds its own ShownEditor, acts on it by keys,
// a scroll bar or the editor's methods, and reads back the cursor, the selections, the undo
// history or grabbed pixels. No editor is shared between tests, so their order does not matter.
// The metatype declaration lets EditorPlace values travel from the table's columns to QFETCH.
Q_DECLARE_METATYPE(kvilo::EditorPlace)

using namespace kvilo;

namespace {

// An editor of a fixed size holding `text`, shown on the offscreen screen.
struct ShownEditor {
    explicit ShownEditor(const QString& text) {
        editor.resize(400, 200);
        editor.setPlainText(text);
        editor.show();
        // QVERIFY here would only return from the constructor and let the test go on, so a window
        // that never appears ends the program instead.
        if (!QTest::qWaitForWindowExposed(&editor)) {
            qFatal("the editor was never shown");
        }
    }
    CodeEditor editor;
};

// Anything drawn on the background that the top-left pixel shows.
bool has_ink(const QImage& image) {
    const QColor background = image.pixelColor(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                return true;
            }
        }
    }
    return false;
}

// lines(3) gives "1", "2" and "3" in quotes, each on a row of its own; with no line break at the
// end, the editor has exactly `count` lines.
QString lines(int count) {
    QStringList all;
    for (int line = 1; line <= count; ++line) {
        all << QString("\"%1\"").arg(line);
    }
    return all.join(",\n");
}

}  // namespace

class CodeEditorTest : public QObject {
    Q_OBJECT

  private slots:
    void gutter_holds_the_widest_line_number() {
        ShownEditor shown(lines(9));
        QWidget& gutter = *shown.editor.findChild<QWidget*>("gutter");
        const int one_digit = gutter.width();
        QVERIFY(one_digit > shown.editor.fontMetrics().horizontalAdvance("9"));
        // The text starts right of the gutter.
        QVERIFY(shown.editor.viewport()->geometry().left() >= gutter.geometry().right());

        shown.editor.setPlainText(lines(1000));
        // Going from 9 lines to 1000 takes the widest number from one digit to four, so the gutter
        // has to grow by three digits and its margins have to stay.
        QCOMPARE(gutter.width() - one_digit, shown.editor.fontMetrics().horizontalAdvance("999"));
    }

    void gutter_shows_numbers_of_the_visible_lines() {
        ShownEditor shown(lines(200));
        QWidget& gutter = *shown.editor.findChild<QWidget*>("gutter");
        const QImage before = gutter.grab().toImage();
        shown.editor.verticalScrollBar()->setValue(100);
        const QImage after = gutter.grab().toImage();
        // The numbers change as the text scrolls.
        QVERIFY(has_ink(before));
        QVERIFY(before != after);
    }

    void place_is_counted_in_characters_data() {
        QTest::addColumn<EditorPlace>("asked");
        QTest::addColumn<EditorPlace>("reached");
        QTest::addColumn<int>("position_in_line");  // in UTF-16 units
        // In "а😀x" the emoji is one character and two UTF-16 units.
        QTest::newRow("before the emoji") << EditorPlace{2, 2} << EditorPlace{2, 2} << 1;
        // The letter takes one unit and the emoji two, so the third character starts at unit 3.
        QTest::newRow("after the emoji") << EditorPlace{2, 3} << EditorPlace{2, 3} << 3;
        QTest::newRow("end of the line") << EditorPlace{2, 4} << EditorPlace{2, 4} << 4;
        QTest::newRow("past the end of the line") << EditorPlace{2, 40} << EditorPlace{2, 4} << 4;
        QTest::newRow("past the last line") << EditorPlace{9, 1} << EditorPlace{3, 1} << 0;
        QTest::newRow("first place") << EditorPlace{1, 1} << EditorPlace{1, 1} << 0;
    }

    void place_is_counted_in_characters() {
        QFETCH(EditorPlace, asked);
        QFETCH(EditorPlace, reached);
        QFETCH(int, position_in_line);
        ShownEditor shown("аб\nа😀x\n[]");
        shown.editor.go_to(asked);
        const QTextCursor cursor = shown.editor.textCursor();
        QCOMPARE(cursor.blockNumber() + 1, reached.line);
        QCOMPARE(cursor.positionInBlock(), position_in_line);
        // The way back from UTF-16 units to characters has to agree with the way there.
        QCOMPARE(shown.editor.cursor_place().line, reached.line);
        QCOMPARE(shown.editor.cursor_place().column, reached.column);
    }

    void go_to_highlights_the_line_until_the_text_changes() {
        ShownEditor shown(lines(300));
        shown.editor.go_to({250, 2});
        const auto highlighted = shown.editor.extraSelections();
        QCOMPARE(highlighted.size(), 1);
        QCOMPARE(highlighted[0].cursor.blockNumber(), 249);
        QVERIFY(highlighted[0].format.property(QTextFormat::FullWidthSelection).toBool());
        // The line is scrolled into view.
        QVERIFY(shown.editor.verticalScrollBar()->value() > 200);
        QTest::keyClicks(&shown.editor, "x");
        QVERIFY(shown.editor.extraSelections().isEmpty());
    }

    void replacing_the_text_is_one_step_to_undo() {
        ShownEditor shown("[1]");
        // Gives the history a step of its own. A replacement that cleared the history could not be
        // undone, and one made of two steps would stop at a half-way text.
        QTest::keyClicks(&shown.editor, "x");
        shown.editor.replace_text("{\n  \"a\": 2\n}");
        QCOMPARE(shown.editor.toPlainText(), "{\n  \"a\": 2\n}");
        QCOMPARE(shown.editor.textCursor().position(), 0);
        shown.editor.undo();
        QCOMPARE(shown.editor.toPlainText(), "x[1]");
        shown.editor.redo();
        QCOMPARE(shown.editor.toPlainText(), "{\n  \"a\": 2\n}");
    }

    void cursor_moves_are_announced() {
        ShownEditor shown("аб\nв");
        // Made after the text is set, so that only the key press is counted.
        QSignalSpy moved(&shown.editor, &CodeEditor::cursor_place_changed);
        QTest::keyClick(&shown.editor, Qt::Key_Down);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(shown.editor.cursor_place().line, 2);
    }
};

QTEST_MAIN(CodeEditorTest)
#include "code_editor_test.moc"
