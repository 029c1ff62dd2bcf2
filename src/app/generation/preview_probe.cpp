/*
 * Measures how long a change in the window takes to bring a new preview page to the screen. A
 * shown document arms a flag, the next paint of the page label clears it, and a queued call then
 * records the time and makes the next change, so the changes follow one another. The first page
 * gives the start-up time and the window grab; the seed changes come next, then the level changes,
 * and the report ends the event loop.
 */
#include "app/generation/preview_probe.hpp"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "app/generation/live_preview.hpp"
#include "app/generation/preview_pane.hpp"
#include "app/window/probe_child.hpp"

namespace kvilo {

namespace {

constexpr int SEED_CHANGES = 20;
constexpr int LEVEL_CHANGES = 12;
constexpr std::array LEVEL_BUTTONS = {"level_1", "level_2", "level_both"};

// Takes a copy because it sorts. The list must not be empty; an even count gives the mean of the
// two middle values, so 1, 2, 4, 9 gives 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

class PreviewProbe : public QObject {
  public:
    // The window owns the probe as its child. `since_start` is kept by reference, so it must live
    // until the first page is on screen.
    PreviewProbe(QWidget& window, const QElapsedTimer& since_start, const QString& grab_path)
        : QObject(&window), window(window), since_start(since_start), grab_path(grab_path) {
        auto& pane = child<PreviewPane>(window, "preview");
        connect(&pane, &PreviewPane::document_shown, this, [this] { waiting = true; });
        child<QLabel>(window, "preview_page").installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Clearing the flag at the first paint keeps later repaints of the same page from counting
        // as another change.
        if (event->type() == QEvent::Paint && waiting) {
            waiting = false;
            // Queued, so that it runs once this paint is done and on screen.
            QTimer::singleShot(0, this, [this] { page_on_screen(); });
        }
        // The event is only observed; the label still has to paint itself.
        return false;
    }

  private:
    void page_on_screen() {
        // changes_made is the number of the change whose page has just appeared: 0 is the first
        // page, 1 to 20 are seeds and 21 to 32 are levels.
        if (changes_made == 0) {
            first_page();
        } else {
            (changes_made <= SEED_CHANGES ? seed_times : level_times)
                .push_back(static_cast<double>(since_change.nsecsElapsed()) / 1e6);
        }
        if (changes_made == SEED_CHANGES + LEVEL_CHANGES) {
            report();
            return;
        }
        ++changes_made;
        // The clock starts before the change is made, so the typing pause is part of a seed's
        // time.
        since_change.start();
        if (changes_made <= SEED_CHANGES) {
            // The seeds run from 1001 to 1020, each different from the last, so that each one
            // calls for a new preview.
            child<QLineEdit>(window, "seed_entry").setText(QString::number(1000 + changes_made));
        } else {
            // Change 21 gives index 0, 22 gives 1 and 23 gives 2, so neighbouring changes click
            // different buttons.
            child<QAbstractButton>(window, LEVEL_BUTTONS[changes_made % LEVEL_BUTTONS.size()])
                .click();
        }
    }

    void first_page() {
        std::printf("first preview page on screen after %lld ms\n",
                    static_cast<long long>(since_start.elapsed()));
        QDir().mkpath(QFileInfo(grab_path).absolutePath());
        grab_saved = window.grab().save(grab_path, "PNG");
        std::printf("window grab %s: %s\n", grab_saved ? "saved" : "NOT saved",
                    qPrintable(grab_path));
    }

    void report() {
        std::printf(
            "seed change to new first page on screen: median %.1f ms over %d changes (%d ms of "
            "it the typing pause)\n",
            median(seed_times), SEED_CHANGES, LivePreview::TYPING_PAUSE_MS);
        std::printf("level change to new first page on screen: median %.1f ms over %d changes\n",
                    median(level_times), LEVEL_CHANGES);
        std::fflush(stdout);
        QCoreApplication::exit(grab_saved ? 0 : 1);
    }

    QWidget& window;
    const QElapsedTimer& since_start;
    QString grab_path;
    bool waiting = false;
    bool grab_saved = false;
    int changes_made = 0;
    QElapsedTimer since_change;
    std::vector<double> seed_times;
    std::vector<double> level_times;
};

}  // namespace

void probe_preview(QWidget& window, const QElapsedTimer& since_start, const QString& grab_path) {
    new PreviewProbe(window, since_start, grab_path);
}

}  // namespace kvilo
