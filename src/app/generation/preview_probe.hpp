#pragma once

class QElapsedTimer;
class QString;
class QWidget;

namespace kvilo {

// For measurements and the start-up check: once the first preview page of `window` is on screen,
// prints the milliseconds since `since_start` began and saves a grab of the window as the PNG
// `grab_path`. Then changes the seed a number of times as typing would, and the level, and prints
// the median time from a change to its new page on screen; then quits the event loop, with exit
// code 1 when the grab could not be saved.
void probe_preview(QWidget& window, const QElapsedTimer& since_start, const QString& grab_path);

}  // namespace kvilo
