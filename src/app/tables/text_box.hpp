#pragma once

#include <QWidget>

#include "app/tables/counted_part.hpp"
#include "template/pool_rows.hpp"

class QLabel;
class QPlainTextEdit;

namespace kvilo {

class TemplateDocument;

// A text of the template in a multi-line box: each line break is a line of the box. What is typed
// into one box is undone as one edit until something else is edited.
class TextBox : public QWidget, public CountedPart {
    Q_OBJECT

  public:
    // `least_chars` is what the text needs once trimmed; 0 shows no count.
    TextBox(TemplateDocument& document, Place place, const QString& heading,
            std::size_t least_chars, int merge_id, QWidget* parent = nullptr);

    QPlainTextEdit& box() { return *box_; }

    // Makes the box one line high, for a short text: Enter adds no line, and a line break pasted
    // into it is taken as a space.
    void keep_one_line();

    std::size_t count() const override;
    std::size_t least() const override { return least_chars; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void take_typed_text();
    void follow_document();
    // The box's own menu, led by the dictionary's suggestions where `point` is on an unknown
    // word.
    void show_menu(QPoint point);

    TemplateDocument& document;
    Place place;
    std::size_t least_chars;
    int merge_id;
    QPlainTextEdit* box_;
    QLabel* count_label = nullptr;
    bool showing = false;
    bool one_line = false;
};

}  // namespace kvilo
