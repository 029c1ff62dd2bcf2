#pragma once

#include <QSize>

namespace kvilo {

// The size the window opens at: its own where the screen's free area holds it, else as much of
// that area as leaves a margin, and never below the minimum.
inline constexpr QSize WINDOW_SIZE(1180, 760);
inline constexpr QSize MINIMUM_SIZE(860, 600);
QSize first_window_size(QSize available);

}  // namespace kvilo
