#include "app/window/step_probe.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

namespace kvilo {

namespace {

// The event loop is expected to turn at least this often while idle.
constexpr int TICK_MS = 5;
// After a step's outcome shows, work it left queued still counts to it for this long.
constexpr int SETTLE_MS = 500;
constexpr int FIRST_STEP_AFTER_MS = 1000;

// A line of /proc/self/status in MB ("VmRSS", "VmHWM"); 0 where there is no such file.
double status_mb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == field + ":") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Starts a new peak for VmHWM.
void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace

StepProbe::StepProbe(QWidget& window, std::vector<ProbeStep> steps)
    : QObject(&window), steps(std::move(steps)) {
    auto* ticks = new QTimer(this);
    ticks->setInterval(TICK_MS);
    connect(ticks, &QTimer::timeout, this, &StepProbe::tick);
    ticks->start();
    since_tick.start();
    QTimer::singleShot(FIRST_STEP_AFTER_MS, this, [this] { begin_step(); });
}

void StepProbe::tick() {
    longest_gap = std::max(longest_gap, since_tick.elapsed());
    since_tick.start();
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        std::printf("  box \"%s\": %s\n", qPrintable(box->windowTitle()),
                    qPrintable(box->text().left(80)));
        ++boxes;
        box->done(QMessageBox::Ok);
    }
    if (current >= steps.size() || !step_started) {
        return;
    }
    if (!done_at.isValid() && steps[current].done()) {
        done_at.start();
        done_after = since_step.elapsed();
    }
    if (done_at.isValid() && done_at.elapsed() >= SETTLE_MS) {
        end_step();
    }
}

void StepProbe::begin_step() {
    reset_peak();
    rss_before = status_mb("VmRSS");
    longest_gap = 0;
    done_at.invalidate();
    step_started = true;
    since_step.start();
    since_tick.start();
    steps[current].act();
}

void StepProbe::end_step() {
    std::printf(
        "%-22s done after %6lld ms, longest stall %6lld ms, RSS %7.1f -> %7.1f MB "
        "(peak %7.1f MB)\n",
        steps[current].name, static_cast<long long>(done_after),
        static_cast<long long>(longest_gap), rss_before, status_mb("VmRSS"), status_mb("VmHWM"));
    std::fflush(stdout);
    step_started = false;
    if (++current == steps.size()) {
        QCoreApplication::exit(0);
        return;
    }
    QTimer::singleShot(SETTLE_MS, this, [this] { begin_step(); });
}

}  // namespace kvilo
