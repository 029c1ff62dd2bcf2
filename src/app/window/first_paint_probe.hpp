#pragma once

class QElapsedTimer;
class QWidget;

namespace kvilo {

// For start-up checks and measurements: once `window` has painted for the first time, prints the
// milliseconds since `since_start` began to standard output and quits the event loop.
void quit_after_first_paint(QWidget& window, const QElapsedTimer& since_start);

}  // namespace kvilo
