#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "scripted_dialogs.hpp"

namespace kvilo::testing {

// What the window handed to the PDF writer, and what the status line said at that moment.
struct Generation {
    std::filesystem::path out_path;
    Json tpl;
    std::string level;
    bool include_key;
    std::int64_t seed;
    QString status_then;
};

// A fresh, shown window whose dialogs are scripted and whose PDF writer is a stand-in that
// records each call and then does what `outcome` says.
class TestWindow {
  public:
    explicit TestWindow(FileSystemOps files = FileSystemOps::real())
        : window(
              dialogs, [this](auto&&... args) { return record(args...); }, std::move(files)) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            qFatal("the test window was never shown");
        }
    }

    template <class Widget>
    Widget& find(const char* name) {
        auto* widget = window.findChild<Widget*>(name);
        if (widget == nullptr) {
            qFatal("no widget named %s", name);
        }
        return *widget;
    }

    // Clicks a button as the user would, on whichever tab it stands.
    void click(const char* button) {
        QPushButton& target = find<QPushButton>(button);
        QTabWidget& nb = find<QTabWidget>("nb");
        for (int tab = 0; tab < nb.count(); ++tab) {
            if (nb.widget(tab)->isAncestorOf(&target)) {
                nb.setCurrentIndex(tab);
            }
        }
        QTest::mouseClick(&target, Qt::LeftButton);
    }

    // Presses the generate button with the save dialog answered `out_path`.
    void generate_into(const QString& out_path) {
        dialogs.answer_file(out_path);
        click("gen_btn");
    }

    QString status() { return find<QLabel>("status").text(); }
    QString editor_text() { return find<QPlainTextEdit>("editor").toPlainText(); }
    void set_editor_text(const QString& text) { find<QPlainTextEdit>("editor").setPlainText(text); }

    ScriptedDialogs dialogs;
    std::vector<Generation> generations;
    std::function<int()> outcome = [] { return 17; };
    FitWarnings warnings;
    App window;

  private:
    BuiltPdf record(const std::filesystem::path& out_path, const Json& tpl,
                    const std::string& level, bool include_key, std::int64_t seed) {
        generations.push_back({out_path, tpl, level, include_key, seed, status()});
        return {outcome(), warnings};
    }
};

}  // namespace kvilo::testing
