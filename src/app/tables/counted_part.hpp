#pragma once

#include <QString>
#include <cstddef>

class QBoxLayout;
class QLabel;
class QWidget;

namespace kvilo {

// A part of the template that a worksheet needs at least so much of: its count is shown against
// the least, in red while it is short.
class CountedPart {
  public:
    virtual ~CountedPart() = default;
    virtual std::size_t count() const = 0;
    virtual std::size_t least() const = 0;
    bool is_short() const { return count() < least(); }
    // Whether the template leaves the part out, so that the worksheet has no page of it.
    virtual bool left_out() const { return false; }
};

// "8 / поне 12", or the count alone where nothing is needed; `unit` follows the least
// ("20 / поне 20 знака").
QString count_text(const CountedPart& part, const QString& unit = {});

// Shows the count in `label`, red while the part is short.
void show_count(QLabel& label, const CountedPart& part, const QString& unit = {});

// Lays out `part` as a head row over `body`: the heading in bold, then `count` where there is one.
void head_over_body(QWidget& part, const QString& heading, QLabel* count, QWidget& body);

}  // namespace kvilo
