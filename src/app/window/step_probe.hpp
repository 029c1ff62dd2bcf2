#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

class QWidget;

namespace kvilo {

// One step of a probe: what it does, and when it is done.
struct ProbeStep {
    const char* name;
    std::function<void()> act;
    std::function<bool()> done;
};

// For measurements: runs `steps` in turn in the window's event loop, each once the one before
// has settled. For each it prints how long it took to be done, the longest time the event loop
// went without turning (the window's longest stall) and the memory the process holds and held at
// most; then quits the event loop. Message boxes are closed as they open, and counted.
class StepProbe : public QObject {
  public:
    StepProbe(QWidget& window, std::vector<ProbeStep> steps);

    // The message boxes closed so far.
    int boxes_closed() const { return boxes; }

  private:
    void tick();
    void begin_step();
    void end_step();

    std::vector<ProbeStep> steps;
    std::size_t current = 0;
    bool step_started = false;
    int boxes = 0;
    QElapsedTimer since_tick;
    QElapsedTimer since_step;
    QElapsedTimer done_at;
    qint64 done_after = 0;
    qint64 longest_gap = 0;
    double rss_before = 0;
};

}  // namespace kvilo
