#pragma once

#include <QObject>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

#include "app/generation/worksheet_output.hpp"
#include "app/window/background_work.hpp"

class QTimer;

namespace kvilo {

class PreviewPane;

// Keeps the preview pane showing the worksheet of the current settings: it makes the preview on a
// thread of its own when they change, and shows the pages, or the failure's message in their
// place. A change made while a preview is being made overtakes it: the one under way is stopped
// and its result never shown. Of a class set it records one part at a time, the one the pane
// turns to. Nothing pops up.
class LivePreview : public QObject {
    Q_OBJECT

  public:
    // `settings` gives the settings as they are now; `render` makes their preview.
    LivePreview(RenderWorksheet render, std::function<WorksheetSettings()> settings,
                PreviewPane& pane);
    // Stops the preview under way.
    ~LivePreview() override;

    // True from a change until its preview is shown.
    bool is_preparing() const { return static_cast<bool>(running); }

    // What the pane shows for `settings`: their page count, nothing while it shows others or is
    // still making theirs; a failure they met is thrown.
    std::optional<int> pages_for(const WorksheetSettings& settings) const;

    // While the pause lasts, a change is not made yet: typing a number is one change.
    static constexpr int TYPING_PAUSE_MS = 150;

  signals:
    // New settings are being made: what is shown is not theirs yet.
    void preparing();
    // The pane shows the document of the current settings, `pages` pages, or a failure (nothing)
    // in its place.
    void shown_changed(std::optional<int> pages);

  public slots:
    // Shows the worksheet of the current settings as soon as it is made.
    void refresh();
    // Does so once the settings have stayed unchanged for the typing pause.
    void refresh_after_pause();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the pane shows: a document, or a failure, for these settings.
    struct Shown {
        WorksheetSettings settings;
        std::exception_ptr failure;
    };
    // What is being made.
    struct Wanted {
        WorksheetSettings settings;
        int page;
    };

    // Makes the preview of `settings` at `page` on a thread, stopping the one under way; a class
    // set's known `outline` is not laid out again.
    void prepare(const WorksheetSettings& settings, int page,
                 std::shared_ptr<const ClassSetOutline> outline);
    void show(const WorksheetSettings& settings, Outcome<WorksheetPreview>& made);
    // The pane turned to a page of another part.
    void turn_to(int page);
    void stop_running();

    RenderWorksheet render;
    std::function<WorksheetSettings()> settings;
    PreviewPane& pane;
    QTimer* pause = nullptr;
    std::optional<Shown> shown;
    std::optional<Wanted> wanted;
    std::unique_ptr<std::stop_source> running;
    // The preview under way; results of those started before are dropped.
    std::uint64_t job = 0;
    BackgroundWork background{*this};
};

}  // namespace kvilo
