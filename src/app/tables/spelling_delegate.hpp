#pragma once

#include <QStyledItemDelegate>
#include <optional>

#include "app/tables/spelling_marks.hpp"

class QAbstractItemView;

namespace kvilo {

// Draws a pool's cells as they are, with a red wave under each word that neither the dictionary
// nor the template knows.
class SpellingDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The unknown word of the cell at `index` that `point` of the view's viewport is on; the
    // cell's first unknown word where the point is on none; nothing in a cell without one.
    std::optional<WordPlace> word_at(const QAbstractItemView& view, const QModelIndex& index,
                                     QPoint point) const;

  private:
    // Where each unknown word of the cell stands, left to right, from x1 to x2; and its baseline.
    struct WordSpan {
        WordPlace word;
        double x1;
        double x2;
    };
    std::vector<WordSpan> spans(const QStyleOptionViewItem& option, const QModelIndex& index,
                                double& baseline) const;
};

}  // namespace kvilo
