#pragma once

// Steps of the tables view's tests: showing the tables and a pool's page, typing into a cell as
// the user does, reading what the tables and the editor hold.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <string>

#include "template/pool_rows.hpp"
#include "template/template_text.hpp"
#include "test_window.hpp"

namespace kvilo::testing {

// The tables among the editor's views.
inline constexpr int TABLES_VIEW = 1;

inline QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

inline QString pool_name(const Place& place) {
    QStringList names;
    for (const auto& step : place) {
        names << qt(step);
    }
    return names.join('_');
}

// Shows the editor tab with its tables.
inline void show_tables(TestWindow& t) {
    auto& nb = t.find<QTabWidget>("nb");
    nb.setCurrentIndex(1);
    t.find<QTabWidget>("editor_views").setCurrentIndex(TABLES_VIEW);
}

// Shows the page that holds `widget` in the list at the left.
inline void show_page_of(TestWindow& t, QWidget& widget) {
    auto& pages = t.find<QStackedWidget>("tables_pages");
    for (int i = 0; i < pages.count(); ++i) {
        if (pages.widget(i)->isAncestorOf(&widget)) {
            pages.setCurrentIndex(i);
        }
    }
}

inline QTableView& table(TestWindow& t, const Place& place) {
    auto& view = t.find<QTableView>(("table_" + pool_name(place)).toUtf8());
    show_page_of(t, view);
    return view;
}

// Types Cyrillic text, which QTest::keyClicks cannot: one key event with its text a character.
inline void type_text(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

inline QString cell(QTableView& view, int row, int column) {
    return view.model()->index(row, column).data().toString();
}

// Makes (row, column) the current cell of a table with the keyboard's focus.
inline void select(QTableView& view, int row, int column) {
    view.setFocus();
    view.setCurrentIndex(view.model()->index(row, column));
}

// Types `text` into a cell as the user does: F2, the text over the old one, Enter.
inline void type_into(QTableView& view, int row, int column, const QString& text) {
    select(view, row, column);
    QTest::keyClick(&view, Qt::Key_F2);
    // Editors closed before wait hidden for their deletion.
    QLineEdit* editor = nullptr;
    for (auto* open : view.viewport()->findChildren<QLineEdit*>()) {
        if (open->isVisible()) {
            editor = open;
        }
    }
    QVERIFY(editor != nullptr);
    editor->selectAll();
    type_text(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits from the event loop.
    QCoreApplication::processEvents();
}

inline QPlainTextEdit& text_box(TestWindow& t, const Place& place) {
    auto& box = t.find<QPlainTextEdit>(("text_" + pool_name(place)).toUtf8());
    show_page_of(t, box);
    return box;
}

inline Json json_of(TestWindow& t) {
    return parse_editor_text(t.editor_text().toStdString());
}

}  // namespace kvilo::testing
