#pragma once

#include <QFont>
#include <QString>

namespace kvilo {

// `family` at `pixel_size` when it is installed and monospace; otherwise the system's monospace
// font at that size. Font substitution alone is not enough: where `family` is missing, fontconfig
// may offer a proportional face in its place.
QFont monospace_font(const QString& family, int pixel_size);

}  // namespace kvilo
