/*
 * Shows a plain-text editor with a strip of line numbers in the margin left of its viewport. The
 * strip is a child widget that hands its painting back to the editor, where the geometry of the
 * text lines is accessible. The editor's signals keep the strip's width, scroll position and
 * current line in step with the text. Places go in and out as lines and columns from 1, converted
 * to and from Qt's UTF-16 positions.
 */
#include "app/editor/code_editor.hpp"

#include <QColor>
#include <QPainter>
#include <QTextBlock>
#include <algorithm>

namespace kvilo {

namespace {

const QColor GUTTER_BACKGROUND("#111827");
const QColor LINE_NUMBER("#64748B");
const QColor CURRENT_LINE_NUMBER("#E5E7EB");
const QColor FAULT_LINE("#7F1D1D");
constexpr int GUTTER_PADDING = 6;

class LineNumberGutter : public QWidget {
  public:
    explicit LineNumberGutter(CodeEditor& editor) : QWidget(&editor), editor(editor) {
        setObjectName("gutter");
    }

    QSize sizeHint() const override { return {editor.gutter_width(), 0}; }

  protected:
    void paintEvent(QPaintEvent* event) override { editor.paint_gutter(*this, event->rect()); }

  private:
    CodeEditor& editor;
};

// The characters before UTF-16 index `index` of `text`: a surrogate pair is one character.
int characters_before(const QString& text, int index) {
    int count = 0;
    for (int i = 0; i < index && i < text.size(); ++i) {
        // A pair is counted at its high half: in "a😀b", index 3 has three UTF-16 units before it
        // but gives 2.
        if (!text[i].isLowSurrogate()) {
            ++count;
        }
    }
    return count;
}

// The UTF-16 index of the character at `column` (from 1), or the end of `text` after its last.
int index_of_column(const QString& text, int column) {
    int index = 0;
    for (int passed = 1; passed < column && index < text.size(); ++passed) {
        // Column 3 of "a😀b" steps by 1 and then by 2, to index 3, where the "b" stands.
        index += text[index].isHighSurrogate() ? 2 : 1;
    }
    // A lone high surrogate at the end of the text steps one past it, so the result is capped.
    return std::min(index, static_cast<int>(text.size()));
}

}  // namespace

CodeEditor::CodeEditor(QWidget* parent)
    : QPlainTextEdit(parent), gutter(new LineNumberGutter(*this)) {
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::fit_gutter);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::scroll_gutter);
    // The current line's number has its own colour, so a cursor move repaints both the line it
    // left and the one it reached.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        gutter->update();
        emit cursor_place_changed();
    });
    // A highlighted fault is out of date as soon as the text changes.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { setExtraSelections({}); });
    // No signal has announced the first line yet, so the margin is set here.
    fit_gutter();
}

void CodeEditor::replace_text(const QString& text) {
    // Editing through a cursor keeps the undo history, which setPlainText would clear. The edit
    // block joins the removal and the insertion into one undo step.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    moveCursor(QTextCursor::Start);
}

void CodeEditor::go_to(EditorPlace place) {
    // A line outside the text goes to the nearest end. Even an empty document has one block, so
    // the upper bound is never below 0.
    const QTextBlock block =
        document()->findBlockByNumber(std::clamp(place.line - 1, 0, document()->blockCount() - 1));
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + index_of_column(block.text(), place.column));
    setTextCursor(cursor);
    centerCursor();

    QTextEdit::ExtraSelection fault;
    fault.format.setBackground(FAULT_LINE);
    fault.format.setProperty(QTextFormat::FullWidthSelection, true);
    fault.cursor = cursor;
    fault.cursor.clearSelection();
    // This replaces the earlier selections, so at most one line is highlighted.
    setExtraSelections({fault});
}

EditorPlace CodeEditor::cursor_place() const {
    const QTextCursor cursor = textCursor();
    return {cursor.blockNumber() + 1,
            characters_before(cursor.block().text(), cursor.positionInBlock()) + 1};
}

int CodeEditor::gutter_width() const {
    // The width changes only with the number of digits: 99 lines need two, 100 need three.
    const int digits = static_cast<int>(QString::number(std::max(1, blockCount())).size());
    return 2 * GUTTER_PADDING + fontMetrics().horizontalAdvance(QString(digits, u'9'));
}

void CodeEditor::paint_gutter(QWidget& target, const QRect& area) const {
    QPainter painter(&target);
    painter.fillRect(area, GUTTER_BACKGROUND);
    // gutter_width measures with this same font, so the numbers fit the strip.
    painter.setFont(font());
    const int current = textCursor().blockNumber();
    const int width = target.width() - GUTTER_PADDING;
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        // contentOffset turns document coordinates into viewport ones. The gutter starts at the
        // same height as the viewport, whose top margin is 0, so they serve here unchanged.
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        // Blocks run downwards, so the first one below the area ends the work, however long the
        // text is.
        if (box.top() > area.bottom()) {
            break;
        }
        if (block.isVisible() && box.bottom() >= area.top()) {
            painter.setPen(block.blockNumber() == current ? CURRENT_LINE_NUMBER : LINE_NUMBER);
            // Drawn at the block's top, so a wrapped line gets a single number, beside its first
            // row.
            painter.drawText(0, static_cast<int>(box.top()), width, fontMetrics().height(),
                             Qt::AlignRight, QString::number(block.blockNumber() + 1));
        }
    }
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    place_gutter();
}

void CodeEditor::fit_gutter() {
    // The margin keeps the text out of the strip that place_gutter then fills; both take their
    // width from gutter_width and must agree.
    setViewportMargins(gutter_width(), 0, 0, 0);
    place_gutter();
}

void CodeEditor::place_gutter() {
    const QRect inside = contentsRect();
    gutter->setGeometry(inside.left(), inside.top(), gutter_width(), inside.height());
}

void CodeEditor::scroll_gutter(const QRect& rect, int dy) {
    // A nonzero dy is a vertical scroll in pixels, and the painted numbers move with the text.
    // Otherwise only the rows that changed are repainted.
    if (dy != 0) {
        gutter->scroll(0, dy);
    } else {
        gutter->update(0, rect.y(), gutter->width(), rect.height());
    }
}

}  // namespace kvilo
