#pragma once

#include <QSize>

namespace kvilo {

// The size the window opens at: its own where the screen's free area holds it, else as much of
// that area as leaves a margin, and never below the minimum. The minimum fits, with the title bar,
// the free area of a 1366×768 screen at 125 % above the taskbar (1093×574 in Qt's pixels); there
// the preview gives up its height first.
inline constexpr QSize WINDOW_SIZE(1180, 760);
inline constexpr QSize MINIMUM_SIZE(860, 520);
QSize first_window_size(QSize available);

}  // namespace kvilo
