#pragma once

#include <QFrame>
#include <QTextDocument>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kvilo {

// The editor's find bar: a field, "Предишно" and "Следващо", and "Затвори". Enter finds the next
// match, Shift+Enter the one before, Esc closes the bar. The search ignores case and goes round
// the end of the text.
class FindBar : public QFrame {
    Q_OBJECT

  public:
    FindBar(QPlainTextEdit& editor, QWidget* parent = nullptr);

  public slots:
    // Shows the bar with the editor's selection, if any, as the text to find.
    void open();
    void find_next();
    void find_previous();
    // Hides the bar and gives the keyboard back to the editor.
    void close_bar();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void find(QTextDocument::FindFlags flags);

    QPlainTextEdit& editor;
    QLineEdit* field = nullptr;
    QLabel* outcome = nullptr;
};

}  // namespace kvilo
