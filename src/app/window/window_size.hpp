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

// The paddings around the window's parts: in full, and in a window too short for its full layout,
// which also drops its heading.
struct Padding {
    int full;
    int compact;
};
inline constexpr Padding CARD_PADDING{14, 4};
inline constexpr Padding PANEL_PADDING{18, 6};
inline constexpr Padding TAB_PADDING{12, 4};
// Whether a window `height` tall is laid out compact: below the height the full layout was made
// for.
inline constexpr int FULL_LAYOUT_HEIGHT = 600;
inline constexpr bool is_compact(int height) {
    return height < FULL_LAYOUT_HEIGHT;
}

}  // namespace kvilo
