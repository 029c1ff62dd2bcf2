#pragma once

#include <QPlainTextEdit>

namespace kvilo {

// A place in the editor's text: line and column from 1, the column counted in characters (code
// points), as the JSON reader counts them in its messages.
struct EditorPlace {
    int line = 1;
    int column = 1;
};

// The template editor: plain text with the line numbers in a gutter at its left. It can put the
// cursor on a place that a message names and highlight that line until the text changes.
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit CodeEditor(QWidget* parent = nullptr);

    // Replaces the whole text in one step that Ctrl+Z takes back.
    void replace_text(const QString& text);

    // Moves the cursor to `place`, shows it in the middle of the view and highlights its line.
    void go_to(EditorPlace place);

    EditorPlace cursor_place() const;

    // Paints the line numbers of the visible lines; the gutter calls it.
    void paint_gutter(QWidget& gutter, const QRect& area) const;
    int gutter_width() const;

  signals:
    void cursor_place_changed();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit_gutter();
    void place_gutter();
    void scroll_gutter(const QRect& rect, int dy);

    QWidget* gutter = nullptr;
};

}  // namespace kvilo
