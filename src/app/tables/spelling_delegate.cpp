/*
 * Draws a wave under the words that PoolModel reports as unknown and finds the word at a point.
 * Both paint and word_at take their positions from spans, which works out where the style puts the
 * cell's text, so that a click is matched to the place where the wave is drawn. A cell of another
 * kind of model, or one without unknown words, yields no spans, and `baseline` is then left as it
 * was.
 */
#include "app/tables/spelling_delegate.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "app/tables/pool_model.hpp"

namespace kvilo {

namespace {

// The wave stands this far under the baseline, clear of the letters' descenders' tips.
constexpr double WAVE_DROP = 2.0;

}  // namespace

std::vector<SpellingDelegate::WordSpan> SpellingDelegate::spans(const QStyleOptionViewItem& option,
                                                                const QModelIndex& index,
                                                                double& baseline) const {
    const auto* model = qobject_cast<const PoolModel*>(index.model());
    if (model == nullptr) {
        return {};
    }
    const std::vector<WordPlace> words = model->unknown_words(index);
    if (words.empty()) {
        return {};
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const QRect text_rect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    // The item view keeps this much room between the cell's edge and its text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QFontMetricsF metrics(item.font);
    // Centres one line in the rectangle: top 10, height 30, font height 20 and ascent 15 give 10 +
    // 5 + 15 = 30, and paint puts the wave at 32.
    baseline = text_rect.top() + (text_rect.height() - metrics.height()) / 2 + metrics.ascent();
    std::vector<WordSpan> spans;
    for (const WordPlace& word : words) {
        const double x1 =
            text_rect.left() + margin + metrics.horizontalAdvance(item.text.left(word.start));
        const double x2 = x1 + metrics.horizontalAdvance(item.text.mid(word.start, word.length));
        // The end is cut at the edge of the text's rectangle; a word that starts beyond it gets x1
        // above x2, and paint then skips it.
        spans.push_back({word, x1, std::min<double>(x2, text_rect.right())});
    }
    return spans;
}

void SpellingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The cell is painted first, or its background could cover the wave.
    QStyledItemDelegate::paint(painter, option, index);
    double baseline = 0;
    for (const WordSpan& span : spans(option, index, baseline)) {
        if (span.x1 < span.x2) {
            draw_wave(*painter, span.x1, span.x2, baseline + WAVE_DROP);
        }
    }
}

std::optional<WordPlace> SpellingDelegate::word_at(const QAbstractItemView& view,
                                                   const QModelIndex& index, QPoint point) const {
    // No paint is under way here, so the option is filled by hand. visualRect is in viewport
    // coordinates, and `point` must be too.
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = view.visualRect(index);
    option.font = view.font();
    option.widget = &view;
    double baseline = 0;
    const auto found = spans(option, index, baseline);
    if (found.empty()) {
        return std::nullopt;
    }
    for (const WordSpan& span : found) {
        if (point.x() >= span.x1 && point.x() <= span.x2) {
            return span.word;
        }
    }
    // A point beside the words still gets the cell's first unknown one.
    return found.front().word;
}

}  // namespace kvilo
