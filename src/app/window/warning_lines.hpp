#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <QString>

namespace kvilo {

// What a box says after its message: "\n\nВнимание:" and the first `shown` warnings, one a line
// after `bullet`, then how many more there are; nothing without warnings. A box stays within the
// screen however many warnings a big template gives.
QString warnings_text(const std::vector<std::string>& warnings, std::size_t shown,
                      const QString& bullet);

// The first `shown` warnings on one line, parted by "; ", then how many more there are.
QString warnings_line(const std::vector<std::string>& warnings, std::size_t shown);

}  // namespace kvilo
