#include "app/generation/live_preview.hpp"

#include <QEvent>
#include <QTimer>
#include <utility>

#include "app/generation/preview_pane.hpp"

namespace kvilo {

LivePreview::LivePreview(RenderWorksheet render, std::function<WorksheetSettings()> settings,
                         PreviewPane& pane)
    : QObject(&pane), render(std::move(render)), settings(std::move(settings)), pane(pane) {
    pause = new QTimer(this);
    pause->setSingleShot(true);
    pause->setInterval(TYPING_PAUSE_MS);
    connect(pause, &QTimer::timeout, this, &LivePreview::refresh);
    // The first worksheet is made once the window is on screen, so that it never delays it.
    pane.installEventFilter(this);
}

std::shared_ptr<const RecordedWorksheet> LivePreview::current_document() {
    const WorksheetSettings now = settings();
    // A failure is tried again: the teacher may have put the missing font in place since.
    if (!shown || shown->failure || !(shown->settings == now)) {
        show(now);
    }
    if (shown->failure) {
        std::rethrow_exception(shown->failure);
    }
    return shown->worksheet;
}

void LivePreview::refresh() {
    pause->stop();
    const WorksheetSettings now = settings();
    if (!shown || !(shown->settings == now)) {
        show(now);
    }
}

void LivePreview::refresh_after_pause() {
    pause->start();
}

bool LivePreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &LivePreview::refresh);
    }
    return false;
}

void LivePreview::show(const WorksheetSettings& now) {
    pause->stop();
    try {
        auto worksheet = std::make_shared<const RecordedWorksheet>(render(now));
        shown = Shown{now, worksheet, nullptr};
        pane.show_document(std::move(worksheet));
    } catch (const std::exception& e) {
        shown = Shown{now, {}, std::current_exception()};
        pane.show_message(QString::fromUtf8(e.what()));
    }
    emit shown_changed(shown->failure ? nullptr : shown->worksheet.get());
}

}  // namespace kvilo
