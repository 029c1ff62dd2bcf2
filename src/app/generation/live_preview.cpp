/*
 * Keeps one preview job at a time in step with the settings. A change reaches refresh, at once or
 * after the typing pause, and a page request from the pane reaches turn_to; both compare the
 * current settings with what is shown and what is being made, and go to prepare only when neither
 * fits. The worker's outcome comes back to show, which fills the pane and emits shown_changed. The
 * stop source marks a job under way.
 */
#include "app/generation/live_preview.hpp"

#include <QEvent>
#include <QTimer>
#include <utility>

#include "app/generation/preview_pane.hpp"

namespace kvilo {

LivePreview::LivePreview(RenderWorksheet render, std::function<WorksheetSettings()> settings,
                         PreviewPane& pane)
    : QObject(&pane), render(std::move(render)), settings(std::move(settings)), pane(pane) {
    setObjectName("live_preview");
    pause = new QTimer(this);
    pause->setSingleShot(true);
    pause->setInterval(TYPING_PAUSE_MS);
    connect(pause, &QTimer::timeout, this, &LivePreview::refresh);
    connect(&pane, &PreviewPane::page_wanted, this, &LivePreview::turn_to);
    // The first worksheet is made once the window is on screen, so that it never delays it.
    pane.installEventFilter(this);
}

LivePreview::~LivePreview() {
    stop_running();
}

std::optional<int> LivePreview::pages_for(const WorksheetSettings& asked) const {
    // A failure is rethrown below only when it belongs to the asked settings and nothing newer is
    // being made.
    if (running || !shown || !(shown->settings == asked)) {
        return std::nullopt;
    }
    if (shown->failure) {
        std::rethrow_exception(shown->failure);
    }
    return pane.page_count();
}

void LivePreview::refresh() {
    pause->stop();
    const WorksheetSettings now = settings();
    // The same settings are already being made, so that job runs on instead of starting over.
    if (wanted && wanted->settings == now) {
        return;
    }
    if (shown && shown->settings == now) {
        // Back to what is shown before its successor was made, or after a pause that changed
        // nothing in the end.
        stop_running();
        emit shown_changed(shown->failure ? std::nullopt : std::optional(pane.page_count()));
        return;
    }
    prepare(now, pane.page(), nullptr);
}

void LivePreview::refresh_after_pause() {
    if (!running) {
        emit preparing();
    }
    // Each call restarts the timer: changes at 0 and 100 ms lead to one refresh, at 250 ms.
    pause->start();
}

bool LivePreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        // Only the first paint counts; the zero timer lets that paint finish before the work
        // begins.
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &LivePreview::refresh);
    }
    return false;
}

void LivePreview::turn_to(int page) {
    const WorksheetSettings now = settings();
    if (wanted && wanted->settings == now && wanted->page == page) {
        return;
    }
    // An outline fits only the settings it was laid out for; after a change it is made anew.
    const bool same = shown && shown->settings == now && pane.shown_document();
    prepare(now, page, same ? pane.shown_document()->outline : nullptr);
}

void LivePreview::stop_running() {
    if (running) {
        running->request_stop();
        running.reset();
    }
    wanted.reset();
}

void LivePreview::prepare(const WorksheetSettings& now, int page,
                          std::shared_ptr<const ClassSetOutline> outline) {
    pause->stop();
    stop_running();
    running = std::make_unique<std::stop_source>();
    wanted = Wanted{now, page};
    const std::uint64_t made = ++job;
    emit preparing();
    background.run_caught<WorksheetPreview>(
        [render = render, now, page, outline = std::move(outline), stop = running->get_token()] {
            return render(now, page, outline, stop);
        },
        [this, made, now](Outcome<WorksheetPreview>& outcome) {
            // A stop is only a request, so an overtaken job may still deliver: if job 5 has
            // started, the outcome of job 4 is dropped here.
            if (made == job) {
                show(now, outcome);
            }
        });
}

void LivePreview::show(const WorksheetSettings& now, Outcome<WorksheetPreview>& made) {
    // Cleared before the signal below, so that a slot calling pages_for gets an answer.
    running.reset();
    wanted.reset();
    std::optional<Shown> before = std::exchange(shown, Shown{now, nullptr});
    std::shared_ptr<const WorksheetPreview> replaced;
    try {
        replaced =
            pane.show_document(std::make_shared<const WorksheetPreview>(std::move(made.get())));
    } catch (const std::exception& e) {
        // The failure is kept with its settings, so refresh does not try the same ones again.
        shown->failure = std::current_exception();
        replaced = pane.show_message(QString::fromUtf8(e.what()));
    }
    // The pages shown before, and a template no longer applied, may be big: freed on a thread.
    background.let_go(std::move(replaced));
    background.let_go(std::move(before));
    emit shown_changed(shown->failure ? std::nullopt : std::optional(pane.page_count()));
}

}  // namespace kvilo
