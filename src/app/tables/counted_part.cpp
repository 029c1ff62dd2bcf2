/*
 * Writes a part's count against its least, colours it by whether the part is short, and lays out a
 * heading row over a body.
 */
#include "app/tables/counted_part.hpp"

#include <QBoxLayout>
#include <QLabel>

namespace kvilo {

namespace {

constexpr const char* SHORT_STYLE = "color: #F87171; font-weight: bold;";
constexpr const char* ENOUGH_STYLE = "color: #94A3B8;";

}  // namespace

QString count_text(const CountedPart& part, const QString& unit) {
    QString text = QString::number(part.count());
    // A least of 0 means nothing is required, so the count stands alone and `unit` is dropped too.
    if (part.least() > 0) {
        text += " / поне " + QString::number(part.least());
        if (!unit.isEmpty()) {
            text += " " + unit;
        }
    }
    return text;
}

void show_count(QLabel& label, const CountedPart& part, const QString& unit) {
    label.setText(count_text(part, unit));
    label.setStyleSheet(part.is_short() ? SHORT_STYLE : ENOUGH_STYLE);
    // Records the state on the label itself, so it can be read without parsing the style sheet.
    label.setProperty("short", part.is_short());
}

void head_over_body(QWidget& part, const QString& heading, QLabel* count, QWidget& body) {
    auto* title = new QLabel(heading, &part);
    title->setStyleSheet("font-weight: bold;");
    auto* head = new QHBoxLayout;
    head->addWidget(title);
    if (count != nullptr) {
        head->addSpacing(8);
        head->addWidget(count);
    }
    head->addStretch();
    auto* column = new QVBoxLayout(&part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addLayout(head);
    // The stretch of 1 gives the spare height to the body rather than the head row.
    column->addWidget(&body, 1);
}

}  // namespace kvilo
