/*
 * Shows one text of the template in a plain text box and keeps the two in step both ways. Typing
 * goes to take_typed_text, which writes the text into the document as an undoable edit. The
 * document's changed signal goes to follow_document, which refills the box where its text differs,
 * then updates its enabled state and count. The showing flag parts the two directions: while it is
 * set, a textChanged signal comes from the program and records no edit. Where the place holds
 * spelled text, unknown words are underlined and the context menu offers replacements.
 */
#include "app/tables/text_box.hpp"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <utility>

#include "app/tables/pool_editor.hpp"
#include "app/tables/spelling_highlighter.hpp"
#include "app/tables/spelling_marks.hpp"
#include "app/tables/template_document.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

// The box's text with its line breaks as "\n"; non-breaking spaces stay as typed.
std::string box_text(const QPlainTextEdit& box) {
    // toPlainText would turn non-breaking spaces into plain ones, and the box would then seem to
    // differ from the stored text in follow_document. The raw text ends paragraphs with U+2029
    // instead of a line feed, hence the replacement.
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text.toStdString();
}

}  // namespace

TextBox::TextBox(TemplateDocument& document, Place place, const QString& heading,
                 std::size_t least_chars, int merge_id, QWidget* parent)
    : QWidget(parent),
      document(document),
      place(std::move(place)),
      least_chars(least_chars),
      merge_id(merge_id),
      box_(new QPlainTextEdit(this)) {
    // The member is read through this-> because the parameter of the same name has been moved
    // from.
    const QString name = place_name(this->place);
    setObjectName("text_box_" + name);
    box_->setObjectName("text_" + name);
    box_->setTabChangesFocus(true);
    // Undo and redo go to the tables' history, so that they take back whole edits in order.
    box_->setUndoRedoEnabled(false);
    box_->installEventFilter(this);

    if (least_chars > 0) {
        count_label = new QLabel(this);
        count_label->setObjectName("count_" + name);
    }
    head_over_body(*this, heading, count_label, *box_);

    connect(box_, &QPlainTextEdit::textChanged, this, &TextBox::take_typed_text);
    connect(&document, &TemplateDocument::changed, this, &TextBox::follow_document);
    // Fills the box from the document at once; later calls come from the changed signal.
    follow_document();

    // The custom menu is connected just for places that have a spelled kind, which is why
    // show_menu may dereference spelled_kind without testing it.
    if (const auto kind = spelled_kind(this->place, WHOLE_ROW)) {
        auto* waves = new SpellingHighlighter(*box_->document(), document, *kind);
        // Underlining tells the box its text changed; it is no typing.
        connect(&document, &TemplateDocument::spelling_changed, waves, [this, waves] {
            showing = true;
            waves->rehighlight();
            showing = false;
        });
        box_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box_, &QWidget::customContextMenuRequested, this, &TextBox::show_menu);
    }
}

void TextBox::show_menu(QPoint point) {
    const std::unique_ptr<QMenu> menu(box_->createStandardContextMenu());
    menu->setObjectName("spelling_menu");
    const QTextCursor at = box_->cursorForPosition(point);
    const QTextBlock line = at.block();
    const auto words =
        unknown_word_places(document, line.text().toStdString(), *spelled_kind(place, WHOLE_ROW));
    // Word places count from the start of the line and cursor positions from the start of the
    // document. In a line that begins at 12, a word at 4 of length 5 spans 16 to 21.
    if (const WordPlace* word = word_at(words, at.positionInBlock())) {
        const int start = line.position() + word->start;
        const int end = start + word->length;
        // value(0) gives a null pointer where the menu has no entries, while at(0) would assert.
        add_spelling_actions(*menu, menu->actions().value(0), word->word, document,
                             [this, start, end](const QString& guess) {
                                 QTextCursor cursor(box_->document());
                                 cursor.setPosition(start);
                                 cursor.setPosition(end, QTextCursor::KeepAnchor);
                                 // Inserting over the selection replaces the word and raises
                                 // textChanged, so a chosen suggestion reaches the history by the
                                 // same path as typing.
                                 cursor.insertText(guess);
                             });
    }
    menu->exec(box_->viewport()->mapToGlobal(point));
}

std::size_t TextBox::count() const {
    return code_point_count(trim_unicode_white_space(text_at(document.json(), place)));
}

void TextBox::keep_one_line() {
    one_line = true;
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int margins = box_->contentsMargins().top() + box_->contentsMargins().bottom();
    // One line of text, the document's margin above and below it, and the box's own margins: a
    // spacing of 17, a margin of 4 and box margins of 2 in all give 17 + 8 + 2 = 27.
    box_->setFixedHeight(box_->fontMetrics().lineSpacing() +
                         2 * static_cast<int>(box_->document()->documentMargin()) + margins);
    layout()->setAlignment(box_, Qt::AlignTop);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event) {
    if (one_line && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        if (undo_keys().contains(pressed) || redo_keys().contains(pressed)) {
            // Let the window's undo and redo shortcuts have these keys.
            event->ignore();
            // Returning true keeps the event from the box, which could otherwise accept it and
            // claim the keys for itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TextBox::take_typed_text() {
    if (showing) {
        return;
    }
    std::string text = box_text(*box_);
    if (one_line) {
        // The stored text then differs from the box's, so follow_document puts the spaced text
        // back: a pasted "a\nb" becomes "a b". The length stays the same, and so does the cursor's
        // place.
        std::replace(text.begin(), text.end(), '\n', ' ');
    }
    document.edit(
        "Промяна на текста", place_part(place), [&](Json& tpl) { set_text(tpl, place, text); },
        merge_id);
}

void TextBox::follow_document() {
    const std::string text = text_at(document.json(), place);
    // Refilling moves the cursor and drops the selection, so it is skipped when the texts agree,
    // as after ordinary typing.
    if (box_text(*box_) != text) {
        showing = true;
        const int cursor = box_->textCursor().position();
        box_->setPlainText(QString::fromStdString(text));
        QTextCursor moved = box_->textCursor();
        // characterCount includes the closing paragraph mark, so the last valid position is one
        // less. With "abc" the count is 4, and a cursor that stood at 10 goes to 3.
        moved.setPosition(std::min(cursor, box_->document()->characterCount() - 1));
        box_->setTextCursor(moved);
        showing = false;
    }
    // The place without its last name is the object that holds the text. Where that is absent or
    // is not an object there is nowhere to write, and the box is disabled.
    const Json* holder = value_at(document.json(), Place(place.begin(), place.end() - 1));
    box_->setEnabled(holder != nullptr && holder->is_object());
    if (count_label != nullptr) {
        show_count(*count_label, *this, "знака");
    }
}

}  // namespace kvilo
