#pragma once

#include <QFrame>
#include <memory>

#include "app/generation/painter_canvas.hpp"
#include "worksheet/worksheet_preview.hpp"

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTimer;

namespace kvilo {

// Shows a worksheet one page at a time, as wide as the pane ("Стр. N/M", previous and next page,
// a page number to go to), or a message in place of the pages. It paints the recorded pages it is
// given and makes nothing: a page it does not hold, in another part of a class set, it asks for.
class PreviewPane : public QFrame {
    Q_OBJECT

  public:
    explicit PreviewPane(QWidget* parent = nullptr);

    // Shows `preview`, staying on the page shown before when the new one has it; returns the
    // preview shown before, for the caller to let go.
    std::shared_ptr<const WorksheetPreview> show_document(
        std::shared_ptr<const WorksheetPreview> preview);
    // Shows `text` in place of the pages; returns the preview shown before.
    std::shared_ptr<const WorksheetPreview> show_message(const QString& text);

    // PgUp and PgDn turn the pages, Home and End go to the first and the last, while the focus is
    // anywhere in `scope` but a text field.
    void add_page_keys(QWidget& scope);

    // The preview shown last; null before the first and while a message is shown.
    const std::shared_ptr<const WorksheetPreview>& shown_document() const { return preview; }
    // The page shown, counted from 0, and the number of pages of the document shown.
    int page() const { return page_; }
    int page_count() const;

  signals:
    // A new document's page is in place and will be on screen with the next paint.
    void document_shown();
    // The page turned to (from 0) is not among the recorded ones: its part is to be recorded.
    void page_wanted(int page);

  public slots:
    void previous_page();
    void next_page();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void go_to_page(int page);
    void render_page();
    void update_navigation();

    std::shared_ptr<const WorksheetPreview> preview;
    PainterFonts fonts;
    int page_ = 0;

    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;
    QLabel* page_label = nullptr;
    QSpinBox* page_field = nullptr;
    QStackedWidget* stack = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* page_image = nullptr;
    QLabel* message = nullptr;
    QTimer* rerender = nullptr;
};

}  // namespace kvilo
