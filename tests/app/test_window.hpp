#pragma once

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "app/editor/editor_tab.hpp"
#include "app/generation/live_preview.hpp"
#include "app/window/app.hpp"
#include "scripted_dialogs.hpp"
#include "template/default_template.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/worksheet_preview.hpp"

namespace kvilo::testing {

// The preview of the built-in worksheet with the default settings, made once: a real document
// for stand-ins to return.
inline const WorksheetPreview& built_in_preview() {
    static const WorksheetPreview preview = preview_worksheet(DEFAULT_TEMPLATE(), {}, 0);
    return preview;
}

// The preview as the program makes it.
inline WorksheetPreview real_preview(const WorksheetSettings& settings, int page,
                                     std::shared_ptr<const ClassSetOutline> outline,
                                     std::stop_token stop) {
    return WorksheetOutput::real().render(settings, page, std::move(outline), stop);
}

// The PDF of a preview that holds its whole worksheet, as saving it writes it.
inline std::string pdf_of_shown(const WorksheetPreview& shown) {
    return pdf_of({shown.recorded, shown.pages, {}}).bytes;
}

// What the window saved and the settings it saved.
struct Generation {
    std::filesystem::path out_path;
    Json tpl;
    std::string level;
    bool include_key;
    std::int64_t seed;
    std::string bytes;
};

// A function that a test sets while the window may call it from a thread of its own.
template <class Function>
class Shared {
  public:
    explicit Shared(Function function) : function(std::move(function)) {}
    Shared& operator=(Function replacement) {
        const std::lock_guard lock(mutex);
        function = std::move(replacement);
        return *this;
    }
    Function get() const {
        const std::lock_guard lock(mutex);
        return function;
    }

  private:
    mutable std::mutex mutex;
    Function function;
};

using PreviewMaker = std::function<WorksheetPreview(
    const WorksheetSettings&, int, std::shared_ptr<const ClassSetOutline>, std::stop_token)>;
using PdfMaker = std::function<RenderedPdf(const std::filesystem::path&, const WorksheetSettings&,
                                           std::stop_token)>;

// A fresh, shown window whose dialogs are scripted. Its preview maker is a stand-in that records
// the settings of each call and then does what `outcome` says (by default it returns the built-in
// worksheet whatever the settings); its save records what was saved, as `save_outcome` makes it
// (by default the real PDF of the settings, in memory), and writes nothing. Both run on the
// window's threads, as the real ones do; the wait_for_ calls wait for them.
class TestWindow {
  public:
    explicit TestWindow(FileSystemOps files = FileSystemOps::real())
        : window(dialogs,
                 {[this](const WorksheetSettings& settings, int page,
                         std::shared_ptr<const ClassSetOutline> outline, std::stop_token stop) {
                      record_render(settings);
                      return outcome.get()(settings, page, std::move(outline), stop);
                  },
                  [this](const std::filesystem::path& out_path, const WorksheetSettings& settings,
                         std::stop_token stop) { return record_save(out_path, settings, stop); },
                  WorksheetOutput::real().print},
                 std::move(files)) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            qFatal("the test window was never shown");
        }
        // Without waiting for the window's first idle moment.
        window.editor_tab();
    }

    template <class Widget>
    Widget& find(const char* name) {
        auto* widget = window.findChild<Widget*>(name);
        if (widget == nullptr) {
            qFatal("no widget named %s", name);
        }
        return *widget;
    }

    // Shows the tab that holds `widget`.
    void show_tab_of(QWidget& widget) {
        QTabWidget& nb = find<QTabWidget>("nb");
        for (int tab = 0; tab < nb.count(); ++tab) {
            if (nb.widget(tab)->isAncestorOf(&widget)) {
                nb.setCurrentIndex(tab);
            }
        }
    }

    // Clicks a button as the user would, on whichever tab it stands.
    void click(const char* button) {
        QPushButton& target = find<QPushButton>(button);
        show_tab_of(target);
        QTest::mouseClick(&target, Qt::LeftButton);
    }

    // Makes the window the active one, so that the keyboard reaches it.
    void activate() {
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window)) {
            qFatal("the test window never became active");
        }
    }

    // Presses the generate button with the save dialog answered `out_path`, and waits until the
    // save has ended.
    void generate_into(const QString& out_path) {
        dialogs.answer_file(out_path);
        click("gen_btn");
        wait_for_output();
    }

    // Waits until no save or print is under way.
    void wait_for_output() {
        if (!QTest::qWaitFor([this] { return find<QPushButton>("gen_btn").isEnabled(); })) {
            qFatal("the save or print never ended");
        }
    }

    // Waits until the preview has been asked for `count` times in all and what it made last is
    // shown; false when it never was.
    [[nodiscard]] bool wait_for_renders(std::size_t count) {
        return QTest::qWaitFor([&] { return render_count() >= count && !preparing(); });
    }

    bool preparing() { return find<LivePreview>("live_preview").is_preparing(); }

    std::size_t render_count() {
        const std::lock_guard lock(mutex);
        return renders.size();
    }
    // Whether the preview was asked for settings that `match`: of changes made one after the
    // other without a wait, each is made on a thread of its own, which may start after the next.
    bool rendered(const std::function<bool(const WorksheetSettings&)>& match) {
        const std::lock_guard lock(mutex);
        return std::any_of(renders.begin(), renders.end(), match);
    }
    // Whether a render after the first `since` was asked for settings that `match`. Each render
    // runs on a thread of its own and is recorded as it starts, so that of changes made one after
    // the other the last recorded need not be the last change's: once the waits say that the
    // preview shows what it made last, this finds the render of the settings the test made.
    bool rendered_after(std::size_t since,
                        const std::function<bool(const WorksheetSettings&)>& match) {
        const std::lock_guard lock(mutex);
        return renders.size() > since &&
               std::any_of(renders.begin() + static_cast<std::ptrdiff_t>(since), renders.end(),
                           match);
    }
    std::size_t generation_count() {
        const std::lock_guard lock(mutex);
        return generations.size();
    }

    QString status() { return find<QLabel>("status").text(); }
    QString editor_status() { return find<QLabel>("editor_status").text(); }
    QString editor_text() { return find<QPlainTextEdit>("editor").toPlainText(); }
    void set_editor_text(const QString& text) { find<QPlainTextEdit>("editor").setPlainText(text); }

    ScriptedDialogs dialogs;
    // Read them once the waits say that the window's threads are done.
    std::vector<WorksheetSettings> renders;
    std::vector<Generation> generations;
    Shared<PreviewMaker> outcome{[](const WorksheetSettings&, int,
                                    std::shared_ptr<const ClassSetOutline>,
                                    std::stop_token) { return built_in_preview(); }};
    Shared<PdfMaker> save_outcome{
        [](const std::filesystem::path&, const WorksheetSettings& settings, std::stop_token) {
            return render_pdf(*settings.tpl, settings.options());
        }};
    App window;

  private:
    void record_render(const WorksheetSettings& settings) {
        const std::lock_guard lock(mutex);
        renders.push_back(settings);
    }

    // A save that fails is recorded too, without its bytes.
    BuiltPdf record_save(const std::filesystem::path& out_path, const WorksheetSettings& settings,
                         std::stop_token stop) {
        std::size_t index = 0;
        {
            const std::lock_guard lock(mutex);
            index = generations.size();
            generations.push_back({out_path,
                                   *settings.tpl,
                                   settings.which_level,
                                   settings.include_key,
                                   settings.seed,
                                   {}});
        }
        RenderedPdf pdf = save_outcome.get()(out_path, settings, stop);
        const std::lock_guard lock(mutex);
        generations[index].bytes = pdf.bytes;
        return {pdf.pages, std::move(pdf.warnings)};
    }

    std::mutex mutex;
};

}  // namespace kvilo::testing
