/*
 * Measures how long the program takes to get its window painted. An event filter on the window
 * waits for the first paint event, then leaves a zero timer that prints the time and, if asked to,
 * quits the event loop.
 */
#include "app/window/first_paint_probe.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace kvilo {

namespace {

class FirstPaintProbe : public QObject {
  public:
    FirstPaintProbe(QWidget& window, const QElapsedTimer& since_start, AfterFirstPaint then)
        : QObject(&window), since_start(since_start), then(then) {
        // The window owns the probe as its parent, so nobody has to delete it.
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Taken off at the first paint, so that later repaints print nothing more.
            watched->removeEventFilter(this);
            // Queued, so that it runs once this paint is done and on screen.
            QTimer::singleShot(0, this, [this] {
                std::printf("first paint after %lld ms\n",
                            static_cast<long long>(since_start.elapsed()));
                std::fflush(stdout);
                if (then == AfterFirstPaint::QUIT) {
                    QCoreApplication::quit();
                }
            });
        }
        // The event goes on to the window, which paints as usual.
        return false;
    }

  private:
    // Kept by reference, so the caller's timer must still exist when the queued print runs.
    const QElapsedTimer& since_start;
    AfterFirstPaint then;
};

}  // namespace

void time_first_paint(QWidget& window, const QElapsedTimer& since_start, AfterFirstPaint then) {
    new FirstPaintProbe(window, since_start, then);
}

}  // namespace kvilo
