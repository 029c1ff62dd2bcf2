#pragma once

class QElapsedTimer;
class QWidget;

namespace kvilo {

// What a start-up probe does once the window is on screen.
enum class AfterFirstPaint { QUIT, GO_ON };

// For start-up checks and measurements: once `window` has painted for the first time, prints
// "first paint after N ms", the milliseconds since `since_start` began, to standard output; then
// quits the event loop, or lets the program go on (for a probe that goes on measuring).
void time_first_paint(QWidget& window, const QElapsedTimer& since_start, AfterFirstPaint then);

}  // namespace kvilo
