// kvilo_bare_window: an empty Qt Widgets window at the size КВИЛО's window opens at, timed from
// its start to its first painted frame exactly as KVILO_QUIT_AFTER_FIRST_PAINT times the program.
// What it takes is the toolkit's own floor for a window on this display.

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWidget>

#include "app/window/first_paint_probe.hpp"
#include "app/window/window_size.hpp"

int main(int argc, char** argv) {
    QElapsedTimer since_start;
    since_start.start();
    QApplication application(argc, argv);
    QWidget window;
    window.resize(kvilo::first_window_size(window.screen()->availableGeometry().size()));
    kvilo::time_first_paint(window, since_start, kvilo::AfterFirstPaint::QUIT);
    window.show();
    return QApplication::exec();
}
