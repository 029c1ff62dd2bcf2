#include "app/editor/editor_probe.hpp"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/editor/editor_tab.hpp"
#include "app/window/probe_child.hpp"

namespace kvilo {

namespace {

// The event loop is expected to turn at least this often while idle.
constexpr int TICK_MS = 5;
// After a step's outcome shows, work it left queued still counts to it for this long.
constexpr int SETTLE_MS = 500;

constexpr const char* EDITED_CELL = "проба";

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

struct Step {
    const char* name;
    std::function<void()> act;
    std::function<bool()> done;
};

class EditorProbe : public QObject {
  public:
    EditorProbe(QWidget& window, EditorTab& editor, const QString& path)
        : QObject(&window), window(window) {
        const auto cell = [&window] {
            return child<QTableView>(window, "table_level1_match_pool").model()->index(1, 0);
        };
        auto& views = child<QTabWidget>(window, "editor_views");
        auto& status = child<QLabel>(window, "status");
        steps = {
            {"load", [&editor, path] { editor.load_template_path(path); },
             [&status] { return status.text().startsWith("Шаблонът е зареден"); }},
            {"validate", [&window] { child<QAbstractButton>(window, "btn_validate").click(); },
             [this] { return boxes_closed == 1; }},
            {"show tables", [&views] { views.setCurrentIndex(1); },
             [&views, cell] {
                 return views.currentIndex() == 1 && cell().model()->rowCount() > 16;
             }},
            {"show JSON", [&views] { views.setCurrentIndex(0); },
             [&views] { return views.currentIndex() == 0; }},
            {"show tables again", [&views] { views.setCurrentIndex(1); },
             [&views] { return views.currentIndex() == 1; }},
            {"edit a cell",
             [cell] {
                 const QModelIndex index = cell();
                 original = index.data().toString();
                 const_cast<QAbstractItemModel*>(index.model())
                     ->setData(index, EDITED_CELL, Qt::EditRole);
             },
             [cell] { return cell().data().toString() == EDITED_CELL; }},
            {"undo the edit", [&window] { child<QAction>(window, "tables_undo").trigger(); },
             [cell] { return cell().data().toString() == original; }},
        };
        auto* ticks = new QTimer(this);
        ticks->setInterval(TICK_MS);
        connect(ticks, &QTimer::timeout, this, &EditorProbe::tick);
        ticks->start();
        since_tick.start();
        QTimer::singleShot(1000, this, [this] { begin_step(); });
    }

  private:
    void tick() {
        longest_gap = std::max(longest_gap, since_tick.elapsed());
        since_tick.start();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("  box \"%s\": %s\n", qPrintable(box->windowTitle()),
                        qPrintable(box->text().left(80)));
            ++boxes_closed;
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

    void begin_step() {
        reset_peak();
        rss_before = status_mb("VmRSS");
        longest_gap = 0;
        done_at.invalidate();
        step_started = true;
        since_step.start();
        since_tick.start();
        steps[current].act();
    }

    void end_step() {
        std::printf(
            "%-18s done after %6lld ms, longest stall %6lld ms, RSS %7.1f -> %7.1f MB "
            "(peak %7.1f MB)\n",
            steps[current].name, static_cast<long long>(done_after),
            static_cast<long long>(longest_gap), rss_before, status_mb("VmRSS"),
            status_mb("VmHWM"));
        std::fflush(stdout);
        step_started = false;
        if (++current == steps.size()) {
            QCoreApplication::exit(0);
            return;
        }
        QTimer::singleShot(SETTLE_MS, this, [this] { begin_step(); });
    }

    QWidget& window;
    std::vector<Step> steps;
    std::size_t current = 0;
    bool step_started = false;
    int boxes_closed = 0;
    QElapsedTimer since_tick;
    QElapsedTimer since_step;
    QElapsedTimer done_at;
    qint64 done_after = 0;
    qint64 longest_gap = 0;
    double rss_before = 0;
    static inline QString original;
};

}  // namespace

void probe_editor(QWidget& window, EditorTab& editor, const QString& path) {
    new EditorProbe(window, editor, path);
}

}  // namespace kvilo
