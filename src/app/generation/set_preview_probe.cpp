/*
 * Takes the window through a fixed series of steps, run by StepProbe, that load a template and
 * then make ever heavier changes to its preview. Each step pairs an action with a test that tells
 * when it is done, and most of these tests rest on `shown`, which reads the preview, the status
 * line and the stack. The order matters: a step keeps the settings made before it, so the later
 * ones work on the full class set with solved pages.
 */
#include "app/generation/set_preview_probe.hpp"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/editor/editor_tab.hpp"
#include "app/generation/live_preview.hpp"
#include "app/window/probe_child.hpp"
#include "app/window/step_probe.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo {

namespace {

// A seed typed while the preview of the one before is still being made.
constexpr int SECOND_SEED_AFTER_MS = 300;

}  // namespace

void probe_set_preview(QWidget& window, EditorTab& editor, const QString& path) {
    // The steps below can outlive this call, so they hold references to the window's widgets and
    // copies of the local helpers.
    auto& preview = child<LivePreview>(window, "live_preview");
    auto& status = child<QLabel>(window, "status");
    auto& page_label = child<QLabel>(window, "preview_page_label");
    auto& stack = child<QStackedWidget>(window, "preview_stack");
    auto& seed = child<QLineEdit>(window, "seed_entry");
    // A step's change is on screen: the preview of the settings is shown, as pages. During the
    // typing pause nothing is being made yet, but the status line already says so.
    const auto shown = [&preview, &stack, &status] {
        // The stack must show its pages: the message PreviewPane puts up while it waits for an
        // unrecorded page does not count as done.
        return !preview.is_preparing() && status.text() != "Подготвям…" &&
               stack.currentWidget()->objectName() == "preview_scroll";
    };
    // Acts, then says what the status line says at once.
    const auto acting = [&status](std::function<void()> act) {
        return [&status, act] {
            act();
            std::printf("  status at once: %s\n", qPrintable(status.text()));
        };
    };
    // Shared by the timer and the test of the last step. Without it the step could end on the
    // preview of seed 7, before 8 is typed.
    auto second_seed_typed = std::make_shared<bool>(false);
    std::vector<ProbeStep> steps = {
        {"load the template", [&editor, path] { editor.load_template_path(path); },
         [&editor] { return !editor.is_busy(); }},
        {"apply it",
         [&window] {
             child<QAbstractButton>(window, "btn_apply").click();
             child<QTabWidget>(window, "nb").setCurrentIndex(0);
         },
         [&editor, shown] { return !editor.is_busy() && shown(); }},
        {"60 variants",
         acting([&window] { child<QSpinBox>(window, "variants_spin").setValue(MAX_VARIANTS); }),
         shown},
        {"solved pages",
         acting([&window] { child<QAbstractButton>(window, "solved_check").click(); }), shown},
        {"to the last page", acting([&window] {
             auto& field = child<QSpinBox>(window, "preview_page_field");
             // The field's maximum is the number of pages, and setting it turns the page as typing
             // the number would.
             field.setValue(field.maximum());
         }),
         [shown, &page_label] {
             const QString text = page_label.text();
             // The label reads like "Стр. 12/60": dropping the five characters of "Стр. " leaves
             // "12", which is compared with "60". The step is done when the two are equal.
             return shown() && text.section('/', 0, 0).mid(5) == text.section('/', 1);
         }},
        {"compact sheets",
         acting([&window] { child<QAbstractButton>(window, "compact_check").click(); }), shown},
        {"seed typed meanwhile", acting([&seed, second_seed_typed] {
             seed.setText("7");
             // With the entry as its context, the timer does not fire once the entry is gone.
             QTimer::singleShot(SECOND_SEED_AFTER_MS, &seed, [&seed, second_seed_typed] {
                 seed.setText("8");
                 *second_seed_typed = true;
             });
         }),
         [shown, second_seed_typed] { return *second_seed_typed && shown(); }},
    };
    new StepProbe(window, std::move(steps));
}

}  // namespace kvilo
