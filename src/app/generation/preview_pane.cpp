/*
 * Paints one recorded worksheet page at a time into an image as wide as the pane, or puts a text
 * message in its place. A turn of the page or a new document first settles page_, then
 * render_page() paints, then update_navigation() brings the label, buttons and field into line.
 * When the page lies outside the recorded part, the pane shows a waiting message and emits
 * page_wanted, and a later show_document() with that part paints it. A change of width only starts
 * a timer, which paints the same page again.
 */
#include "app/generation/preview_pane.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/window/window_parts.hpp"
#include "app/window/window_style.hpp"
#include "pages/geometry.hpp"

namespace kvilo {

namespace {

// Positions in the stack; the constructor inserts the scroll area and the message at these
// indexes, so the two must change together.
constexpr int PAGES = 0;
constexpr int MESSAGE = 1;
constexpr int NAVIGATION_GAP = 8;

}  // namespace

PreviewPane::PreviewPane(QWidget* parent) : QFrame(parent) {
    setObjectName("preview");
    set_named_style(*this, "Panel.TFrame");

    QFrame* navigation = panel_frame("preview_navigation", this);
    previous = plain_button("П&редишна", "preview_prev", navigation);
    previous->setToolTip("Предишна страница (PgUp; първата: Home)");
    next = plain_button("С&ледваща", "preview_next", navigation);
    next->setToolTip("Следваща страница (PgDn; последната: End)");
    page_label = new QLabel(navigation);
    page_label->setObjectName("preview_page_label");
    page_field = new QSpinBox(navigation);
    page_field->setObjectName("preview_page_field");
    // The page is turned when the number is complete: Enter or leaving the field.
    page_field->setKeyboardTracking(false);
    page_field->setToolTip("Номер на страница; Enter я показва");
    auto* field_label = new QLabel("&Отиди на:", navigation);
    field_label->setBuddy(page_field);
    auto* buttons = row_in(*navigation);
    buttons->addWidget(previous);
    buttons->addStretch();
    buttons->addWidget(page_label);
    buttons->addSpacing(NAVIGATION_GAP * 2);
    buttons->addWidget(field_label);
    buttons->addSpacing(NAVIGATION_GAP / 2);
    buttons->addWidget(page_field);
    buttons->addStretch();
    buttons->addWidget(next);
    // The field counts from 1 and go_to_page() from 0: typing 3 turns to index 2.
    connect(page_field, &QSpinBox::valueChanged, this,
            [this](int number) { go_to_page(number - 1); });
    connect(previous, &QPushButton::clicked, this, &PreviewPane::previous_page);
    connect(next, &QPushButton::clicked, this, &PreviewPane::next_page);

    stack = new QStackedWidget(this);
    stack->setObjectName("preview_stack");
    scroll = new QScrollArea(stack);
    scroll->setObjectName("preview_scroll");
    // The arrow keys scroll the page once Tab or a click has brought the keyboard here; the
    // frame shows it.
    scroll->setFocusPolicy(Qt::StrongFocus);
    // A fixed scroll bar keeps the page width from changing with the page's height.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    page_image = new QLabel(scroll);
    page_image->setObjectName("preview_page");
    // No page before the first document: nothing, not an empty label, until then.
    page_image->resize(0, 0);
    scroll->setWidget(page_image);
    // The viewport is watched rather than the scroll area, because its width, without the scroll
    // bar, is what the page is fitted to.
    scroll->viewport()->installEventFilter(this);
    message = new QLabel(stack);
    message->setObjectName("preview_message");
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stack->insertWidget(PAGES, scroll);
    stack->insertWidget(MESSAGE, message);

    auto* column = column_in(*this, 0);
    column->addWidget(navigation);
    column->addSpacing(NAVIGATION_GAP);
    column->addWidget(stack, 1);

    // Resizing comes in bursts; the page is drawn again once per burst.
    rerender = new QTimer(this);
    rerender->setSingleShot(true);
    // A zero interval fires once the event loop has dealt with the waiting events; starting the
    // timer again before that still gives a single timeout.
    rerender->setInterval(0);
    connect(rerender, &QTimer::timeout, this, &PreviewPane::render_page);
    update_navigation();
}

std::shared_ptr<const WorksheetPreview> PreviewPane::show_document(
    std::shared_ptr<const WorksheetPreview> shown) {
    // The new preview goes in first, because page_count() below reads the member.
    std::shared_ptr<const WorksheetPreview> before = std::exchange(preview, std::move(shown));
    // From the seventh page (index 6), a new document of 8 pages opens at the same page, while one
    // of 4 pages opens at its first.
    if (page_ >= page_count()) {
        page_ = 0;
    }
    render_page();
    update_navigation();
    emit document_shown();
    return before;
}

std::shared_ptr<const WorksheetPreview> PreviewPane::show_message(const QString& text) {
    // page_ keeps its value, so the next document can open where the reader was. With no preview,
    // page_count() is 0, which makes page turning and repainting do nothing in the meantime.
    std::shared_ptr<const WorksheetPreview> before = std::exchange(preview, nullptr);
    message->setText(text);
    stack->setCurrentIndex(MESSAGE);
    update_navigation();
    return before;
}

void PreviewPane::add_page_keys(QWidget& scope) {
    // The shortcuts belong to `scope`, but their connections have this pane as context and end
    // with it.
    auto* back = new QShortcut(QKeySequence(Qt::Key_PageUp), &scope, this,
                               &PreviewPane::previous_page, Qt::WidgetWithChildrenShortcut);
    auto* forward = new QShortcut(QKeySequence(Qt::Key_PageDown), &scope, this,
                                  &PreviewPane::next_page, Qt::WidgetWithChildrenShortcut);
    back->setObjectName("preview_page_up");
    forward->setObjectName("preview_page_down");
    auto* first = new QShortcut(
        QKeySequence(Qt::Key_Home), &scope, this, [this] { go_to_page(0); },
        Qt::WidgetWithChildrenShortcut);
    // Without a document this asks for page -1, which go_to_page() refuses.
    auto* last = new QShortcut(
        QKeySequence(Qt::Key_End), &scope, this, [this] { go_to_page(page_count() - 1); },
        Qt::WidgetWithChildrenShortcut);
    first->setObjectName("preview_first_page");
    last->setObjectName("preview_last_page");
}

int PreviewPane::page_count() const {
    // Counts the pages of the whole document, which may be more than the recorded ones.
    return preview ? preview->pages : 0;
}

void PreviewPane::previous_page() {
    go_to_page(page_ - 1);
}

void PreviewPane::next_page() {
    go_to_page(page_ + 1);
}

bool PreviewPane::eventFilter(QObject* watched, QEvent* event) {
    // A change of height alone needs no new image, since the page is fitted to the width only.
    // Before the first document there is nothing to paint.
    if (event->type() == QEvent::Resize && page_count() > 0 &&
        scroll->viewport()->width() != page_image->width()) {
        rerender->start();
    }
    return QFrame::eventFilter(watched, event);
}

void PreviewPane::go_to_page(int page) {
    // The buttons and shortcuts pass page numbers unchecked; this test is what keeps page_ inside
    // the document.
    if (page < 0 || page >= page_count()) {
        return;
    }
    page_ = page;
    render_page();
    // The scroll bar would otherwise keep the position reached on the page before. A repaint after
    // a resize calls render_page() directly and so does not jump to the top.
    scroll->verticalScrollBar()->setValue(0);
    update_navigation();
}

void PreviewPane::render_page() {
    if (page_count() == 0) {
        return;
    }
    if (!preview->holds(page_)) {
        // Another pupil's pages: recorded on demand, shown once they come.
        message->setText("Подготвям страницата…");
        stack->setCurrentIndex(MESSAGE);
        // page_ already names the wanted page, so show_document() needs no page number when its
        // recording arrives.
        emit page_wanted(page_);
        return;
    }
    stack->setCurrentIndex(PAGES);
    // Fit to width: the page is as wide as the pane, in the screen's own pixels.
    const int width = scroll->viewport()->width();
    // A viewport 600 wide on a screen with ratio 1.5 gives an image 900 pixels wide, which the
    // label shows at a width of 600 again.
    const qreal scale = devicePixelRatioF();
    const double pixels_per_point = width * scale / PAGE_W;
    const QSize pixels(static_cast<int>(std::lround(width * scale)),
                       static_cast<int>(std::lround(PAGE_H * pixels_per_point)));
    // The paper is white, as it prints, whatever the pane's own colour.
    QImage page(pixels, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the image is used further. The image's own pixel
        // ratio is set only afterwards; set earlier, the painter would apply it on top of this
        // scale.
        QPainter painter(&page);
        painter.scale(pixels_per_point, pixels_per_point);
        PainterCanvas canvas(painter, fonts);
        // The recording starts at page `first` of the document: with first at 10, page 12 is the
        // recorded page 2.
        replay_page(preview->recorded.pages()[page_ - preview->first], canvas);
    }
    page.setDevicePixelRatio(scale);
    page_image->setPixmap(QPixmap::fromImage(std::move(page)));
    // The scroll area does not resize its widget by itself, so the label has to take the size of
    // the new pixmap here.
    page_image->adjustSize();
}

void PreviewPane::update_navigation() {
    const int pages = page_count();
    page_label->setText(pages > 0 ? QString("Стр. %1/%2").arg(page_ + 1).arg(pages) : QString());
    previous->setEnabled(pages > 0 && page_ > 0);
    next->setEnabled(pages > 0 && page_ + 1 < pages);
    // A new range or value would emit valueChanged and lead back into go_to_page(), painting the
    // page a second time.
    const QSignalBlocker quiet(page_field);
    page_field->setEnabled(pages > 0);
    // Without pages the range is 1 to 1, so the disabled field shows 1 even while page_ remembers
    // a later page.
    page_field->setRange(1, std::max(pages, 1));
    page_field->setValue(page_ + 1);
}

}  // namespace kvilo
