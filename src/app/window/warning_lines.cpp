/*
 * Shortens a list of warnings for display, as a block with bullets or as a single line, both built
 * from the same cut list.
 */
#include "app/window/warning_lines.hpp"

#include <algorithm>

#include <QStringList>

namespace kvilo {

namespace {

QStringList first_of(const std::vector<std::string>& warnings, std::size_t shown) {
    QStringList lines;
    for (std::size_t i = 0; i < std::min(warnings.size(), shown); ++i) {
        lines << QString::fromStdString(warnings[i]);
    }
    // Five warnings with `shown` 3 end in "… и още 2."; exactly three get no such line.
    if (warnings.size() > shown) {
        lines << QString("… и още %1.").arg(warnings.size() - shown);
    }
    return lines;
}

}  // namespace

QString warnings_text(const std::vector<std::string>& warnings, std::size_t shown,
                      const QString& bullet) {
    if (warnings.empty()) {
        return {};
    }
    // join puts the bullet only between lines, so the first is added by hand.
    return "\n\nВнимание:\n" + bullet + first_of(warnings, shown).join("\n" + bullet);
}

QString warnings_line(const std::vector<std::string>& warnings, std::size_t shown) {
    return first_of(warnings, shown).join("; ");
}

}  // namespace kvilo
