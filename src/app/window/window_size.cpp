#include "app/window/window_size.hpp"

namespace kvilo {

namespace {

// Room around the window for its frame, title bar and the panels at the screen's edges.
constexpr int SCREEN_MARGIN = 64;

}  // namespace

QSize first_window_size(QSize available) {
    const QSize room = available - QSize(SCREEN_MARGIN, SCREEN_MARGIN);
    return WINDOW_SIZE.boundedTo(room).expandedTo(MINIMUM_SIZE);
}

}  // namespace kvilo
