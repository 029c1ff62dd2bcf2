// The editor's find bar: next and previous matches round the end of the text, Enter and
// Shift+Enter, Esc, and a text that is not there.

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/editor/find_bar.hpp"

using namespace kvilo;

namespace {

const QString TEXT = "Котка\nкуче и котка\nКОТКА";

// An editor with its find bar in one active window.
struct EditorWithBar {
    // The bar keeps to the editor it is given, so the editor is made first. Both are children of
    // `window`, which deletes them. The bar is hidden before the window is shown, so it stays
    // hidden until a test calls open().
    EditorWithBar() {
        auto* column = new QVBoxLayout(&window);
        editor = new QPlainTextEdit(TEXT, &window);
        bar = new FindBar(*editor, &window);
        column->addWidget(editor);
        column->addWidget(bar);
        bar->hide();
        window.show();
        QApplication::setActiveWindow(&window);
        // Without an active window QApplication::focusWidget() is null and the focus checks would
        // fail. qFatal ends the run, where a QVERIFY here would only leave the constructor.
        if (!QTest::qWaitForWindowActive(&window)) {
            qFatal("the window never became active");
        }
    }

    // Found by object name and not checked for null, so renaming the widget in the bar crashes the
    // tests here.
    QLineEdit& field() { return *bar->findChild<QLineEdit*>("find_field"); }
    QString outcome() { return bar->findChild<QLabel*>("find_outcome")->text(); }
    // The line of the selected match, from 1, or 0 when nothing is selected.
    int selected_line() {
        const QTextCursor cursor = editor->textCursor();
        return cursor.hasSelection() ? cursor.blockNumber() + 1 : 0;
    }

    QWidget window;
    QPlainTextEdit* editor;
    FindBar* bar;
};

}  // namespace

class FindBarTest : public QObject {
    Q_OBJECT

  private slots:
    void opens_with_the_field_ready() {
        EditorWithBar w;
        QTextCursor cursor = w.editor->textCursor();
        cursor.setPosition(8);
        cursor.setPosition(12, QTextCursor::KeepAnchor);
        w.editor->setTextCursor(cursor);
        w.bar->open();
        QVERIFY(w.bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), &w.field());
        QCOMPARE(w.field().text(), "че и");
        QCOMPARE(w.field().selectedText(), "че и");
    }

    void keys_walk_the_matches_round_the_end_data() {
        // Key codes are positive, so the sign is free to carry Shift and one column describes the
        // whole key press.
        QTest::addColumn<QList<int>>("keys");  // Return, or Return with Shift as a negative key
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("forward, case ignored")
            << QList<int>{Qt::Key_Return, Qt::Key_Return, Qt::Key_Return, Qt::Key_Return}
            << QList<int>{1, 2, 3, 1};
        QTest::newRow("backward from the start")
            << QList<int>{-Qt::Key_Return, -Qt::Key_Return} << QList<int>{3, 2};
        QTest::newRow("keypad Enter")
            << QList<int>{Qt::Key_Enter, -Qt::Key_Enter} << QList<int>{1, 3};
    }

    void keys_walk_the_matches_round_the_end() {
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, lines);
        EditorWithBar w;
        w.bar->open();
        w.field().setText("котка");
        QList<int> reached;
        for (const int key : keys) {
            QTest::keyClick(&w.field(), Qt::Key(std::abs(key)),
                            key < 0 ? Qt::ShiftModifier : Qt::NoModifier);
            // Noted after each key, as every search starts from the match the last one selected.
            reached << w.selected_line();
        }
        QCOMPARE(reached, lines);
        QCOMPARE(w.outcome(), "");
        QCOMPARE(QApplication::focusWidget(), &w.field());
    }

    void buttons_find_too() {
        EditorWithBar w;
        w.bar->open();
        w.field().setText("КУЧЕ");
        QTest::mouseClick(w.bar->findChild<QPushButton*>("find_next"), Qt::LeftButton);
        QCOMPARE(w.selected_line(), 2);
        QCOMPARE(w.editor->textCursor().selectedText(), "куче");
        w.field().setText("котка");
        QTest::mouseClick(w.bar->findChild<QPushButton*>("find_previous"), Qt::LeftButton);
        QCOMPARE(w.selected_line(), 1);
    }

    void text_that_is_not_there_leaves_the_cursor() {
        EditorWithBar w;
        w.editor->moveCursor(QTextCursor::End);
        const int end = w.editor->textCursor().position();
        w.bar->open();
        w.field().setText("мишка");
        QTest::keyClick(&w.field(), Qt::Key_Return);
        QCOMPARE(w.outcome(), "Няма такъв текст.");
        QCOMPARE(w.editor->textCursor().position(), end);
        // The cursor is still at the end, past "куче", so this match is found only by wrapping;
        // finding it also clears the earlier message.
        w.field().setText("куче");
        QTest::keyClick(&w.field(), Qt::Key_Return);
        QCOMPARE(w.outcome(), "");
    }

    void escape_closes_and_gives_the_keyboard_back_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("from the field") << "find_field";
        QTest::newRow("from a button") << "find_next";
    }

    void escape_closes_and_gives_the_keyboard_back() {
        QFETCH(QString, focus);
        EditorWithBar w;
        w.bar->open();
        auto* focused = w.bar->findChild<QWidget*>(focus);
        // Esc has to work from any part of the bar that can hold the focus, so the key goes to the
        // widget named in the row.
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);
        QVERIFY(!w.bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), w.editor);
    }
};

QTEST_MAIN(FindBarTest)
#include "find_bar_test.moc"
