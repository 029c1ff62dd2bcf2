#pragma once

#include <QByteArray>
#include <QFrame>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTimer;

namespace kvilo {

// Shows a worksheet PDF one page at a time, as wide as the pane ("Стр. N/M", previous and next
// page, a page number to go to), or a message in place of the pages. It shows the bytes it is given and makes nothing.
class PreviewPane : public QFrame {
    Q_OBJECT

  public:
    explicit PreviewPane(QWidget* parent = nullptr);

    // Shows `pdf`, staying on the page shown before when the new document has it.
    void show_document(const QByteArray& pdf);
    // Shows `text` in place of the pages.
    void show_message(const QString& text);

    // PgUp and PgDn turn the pages, Home and End go to the first and the last, while the focus is
    // anywhere in `scope` but a text field.
    void add_page_keys(QWidget& scope);

    // The bytes of the document shown last.
    const QByteArray& shown_pdf() const { return pdf; }
    // The page shown, counted from 0, and the number of pages of the document shown.
    int page() const { return page_; }
    int page_count() const;

  signals:
    // A new document's page is in place and will be on screen with the next paint.
    void document_shown();

  public slots:
    void previous_page();
    void next_page();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void go_to_page(int page);
    void render_page();
    void update_navigation();

    QByteArray pdf;
    QBuffer* pdf_source = nullptr;
    QPdfDocument* document = nullptr;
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
