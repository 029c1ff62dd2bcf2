/*
 * Runs the editor's text search from a small bar under it. The buttons, the Enter key caught by
 * eventFilter() and the Esc shortcut lead to the slots, and both search directions end in find().
 * The search keeps no position of its own: it starts from the editor's cursor and leaves the match
 * selected there, so the next search goes on from that match.
 */
#include "app/editor/find_bar.hpp"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include "app/window/window_parts.hpp"
#include "app/window/window_style.hpp"

namespace kvilo {

namespace {

// Width of the search field in average characters: at 7 pixels each the field is at least 196
// pixels wide.
constexpr int FIELD_CHARS = 28;

}  // namespace

FindBar::FindBar(QPlainTextEdit& editor, QWidget* parent) : QFrame(parent), editor(editor) {
    setObjectName("find_bar");
    set_named_style(*this, "Panel.TFrame");
    auto* row = row_in(*this);
    row->setContentsMargins(0, 6, 0, 0);
    row->setSpacing(8);

    auto* field_label = new QLabel("&Търси:", this);
    row->addWidget(field_label);
    field = new QLineEdit(this);
    field_label->setBuddy(field);
    field->setObjectName("find_field");
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * FIELD_CHARS);
    // Key presses in the field pass through eventFilter() first, which is where Enter and
    // Shift+Enter become searches.
    field->installEventFilter(this);
    row->addWidget(field);
    const auto add_button = [this, row](const char* text, const char* name,
                                        void (FindBar::*act)()) {
        auto* button = plain_button(text, name, this);
        connect(button, &QPushButton::clicked, this, act);
        row->addWidget(button);
    };
    add_button("Пре&дишно", "find_previous", &FindBar::find_previous);
    add_button("Следва&що", "find_next", &FindBar::find_next);
    add_button("Затвор&и", "find_close", &FindBar::close_bar);
    outcome = new QLabel(this);
    outcome->setObjectName("find_outcome");
    row->addWidget(outcome);
    row->addStretch();

    // Esc closes the bar only while the focus is on the bar or a widget inside it; Esc pressed in
    // the editor does not come here.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &FindBar::close_bar,
                  Qt::WidgetWithChildrenShortcut);
}

void FindBar::open() {
    const QString selected = editor.textCursor().selectedText();
    // selectedText() marks line breaks with U+2029. A selection over several lines cannot match in
    // this one-line field, so the field then keeps its earlier text.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) {
        field->setText(selected);
    }
    outcome->clear();
    // The bar must be visible before the field can take the focus; with its text selected, typing
    // replaces the old search.
    show();
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

void FindBar::find_next() {
    find({});
}

void FindBar::find_previous() {
    find(QTextDocument::FindBackward);
}

void FindBar::close_bar() {
    hide();
    editor.setFocus(Qt::OtherFocusReason);
}

void FindBar::find(QTextDocument::FindFlags flags) {
    const QString text = field->text();
    if (text.isEmpty()) {
        return;
    }
    if (editor.find(text, flags)) {
        outcome->clear();
        return;
    }
    // Round the end of the text: start again from the other end.
    const QTextCursor before = editor.textCursor();
    // With "ab ab" and the search "ab", the first two calls select 0–2 and 3–5; the third finds
    // nothing further, jumps to the start and selects 0–2 again.
    editor.moveCursor(flags & QTextDocument::FindBackward ? QTextCursor::End : QTextCursor::Start);
    if (editor.find(text, flags)) {
        outcome->clear();
    } else {
        // The failed second try has moved the cursor to one end, so the user's place and selection
        // are put back.
        editor.setTextCursor(before);
        outcome->setText("Няма такъв текст.");
    }
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main Enter key and Key_Enter the one on the keypad. Returning true
        // keeps the field from handling the key as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            key->modifiers() & Qt::ShiftModifier ? find_previous() : find_next();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace kvilo
