#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/generation/worksheet_output.hpp"

class QTimer;

namespace kvilo {

class PreviewPane;

// Keeps the preview pane showing the worksheet of the current settings: it renders them when they
// change and shows the pages, or the failure's message in their place. Nothing pops up.
class LivePreview : public QObject {
    Q_OBJECT

  public:
    // `settings` gives the settings as they are now; `render` makes their worksheet.
    LivePreview(RenderWorksheet render, std::function<WorksheetSettings()> settings,
                PreviewPane& pane);

    // The worksheet of the current settings, as the pane shows it: the shown one when its
    // settings are still current, else a new one, which the pane then shows. A failure is shown
    // in the pane and thrown.
    std::shared_ptr<const RecordedWorksheet> current_document();

    // While the pause lasts, a change is not rendered yet: typing a number is one change.
    static constexpr int TYPING_PAUSE_MS = 150;

  signals:
    // The pane shows another worksheet, or a failure (nullptr) in its place.
    void shown_changed(const RecordedWorksheet* worksheet);

  public slots:
    // Shows the worksheet of the current settings now.
    void refresh();
    // Shows it once the settings have stayed unchanged for the typing pause.
    void refresh_after_pause();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the pane shows: a document, or a failure, for these settings.
    struct Shown {
        WorksheetSettings settings;
        std::shared_ptr<const RecordedWorksheet> worksheet;
        std::exception_ptr failure;
    };

    void show(const WorksheetSettings& settings);

    RenderWorksheet render;
    std::function<WorksheetSettings()> settings;
    PreviewPane& pane;
    QTimer* pause = nullptr;
    std::optional<Shown> shown;
};

}  // namespace kvilo
