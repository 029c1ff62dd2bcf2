#pragma once

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/editor/editor_tab.hpp"
#include "app/window/app.hpp"
#include "scripted_dialogs.hpp"
#include "template/default_template.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo::testing {

// The built-in worksheet with the default settings, recorded once: a real worksheet for stand-ins
// to return.
inline const RecordedWorksheet& built_in_worksheet() {
    static const RecordedWorksheet worksheet =
        record_worksheet(DEFAULT_TEMPLATE(), DEFAULT_LEVEL, DEFAULT_INCLUDE_KEY, DEFAULT_SEED);
    return worksheet;
}

// The worksheet as the program makes it.
inline RecordedWorksheet real_worksheet(const WorksheetSettings& settings) {
    return WorksheetOutput::real().render(settings);
}

// What the window saved, the settings of the document it saved (the last one made), and what the
// status line said at that moment.
struct Generation {
    std::filesystem::path out_path;
    Json tpl;
    std::string level;
    bool include_key;
    std::int64_t seed;
    QString status_then;
    std::string bytes;
};

// A fresh, shown window whose dialogs are scripted. Its worksheet maker is a stand-in that records
// the settings of each call and then does what `outcome` says (by default it returns the built-in
// worksheet whatever the settings); its save records what was saved and then does what
// `save_outcome` says (by default nothing).
class TestWindow {
  public:
    explicit TestWindow(FileSystemOps files = FileSystemOps::real())
        : window(dialogs,
                 {[this](const WorksheetSettings& settings) { return record_render(settings); },
                  [this](const std::filesystem::path& out_path, std::string_view bytes) {
                      record_save(out_path, bytes);
                  }},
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

    // Presses the generate button with the save dialog answered `out_path`.
    void generate_into(const QString& out_path) {
        dialogs.answer_file(out_path);
        click("gen_btn");
    }

    // Waits until the preview has been made `count` times in all; false when it never was.
    [[nodiscard]] bool wait_for_renders(std::size_t count) {
        return QTest::qWaitFor([&] { return renders.size() >= count; });
    }

    QString status() { return find<QLabel>("status").text(); }
    QString editor_status() { return find<QLabel>("editor_status").text(); }
    QString editor_text() { return find<QPlainTextEdit>("editor").toPlainText(); }
    void set_editor_text(const QString& text) { find<QPlainTextEdit>("editor").setPlainText(text); }

    ScriptedDialogs dialogs;
    std::vector<WorksheetSettings> renders;
    std::vector<Generation> generations;
    std::function<RecordedWorksheet(const WorksheetSettings&)> outcome =
        [](const WorksheetSettings&) { return built_in_worksheet(); };
    std::function<void(const std::filesystem::path&, std::string_view)> save_outcome =
        [](const std::filesystem::path&, std::string_view) {};
    App window;

  private:
    RecordedWorksheet record_render(const WorksheetSettings& settings) {
        renders.push_back(settings);
        return outcome(settings);
    }

    void record_save(const std::filesystem::path& out_path, std::string_view bytes) {
        const WorksheetSettings& made = renders.back();
        generations.push_back({out_path, made.tpl, made.which_level, made.include_key, made.seed,
                               status(), std::string(bytes)});
        save_outcome(out_path, bytes);
    }
};

}  // namespace kvilo::testing
