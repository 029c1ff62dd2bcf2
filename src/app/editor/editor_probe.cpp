/*
 * Drives the editor through a fixed list of steps, as a user would, to measure them. A step pairs
 * an action with a condition that tells whether its effect has come, since loading and validating
 * can go on after the call returns. The lambdas outlive this function, so what they share, the
 * probe's pointer and the cell's former text, lives behind shared pointers. The steps build on one
 * another: the undo needs the edit before it, and the expected number of closed boxes counts the
 * validations so far.
 */
#include "app/editor/editor_probe.hpp"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>
#include <vector>

#include "app/editor/editor_tab.hpp"
#include "app/window/probe_child.hpp"
#include "app/window/step_probe.hpp"

namespace kvilo {

namespace {

constexpr const char* EDITED_CELL = "проба";

}  // namespace

void probe_editor(QWidget& window, EditorTab& editor, const QString& path) {
    const auto cell = [&window] {
        return child<QTableView>(window, "table_level1_match_pool").model()->index(1, 0);
    };
    auto& views = child<QTabWidget>(window, "editor_views");
    auto& status = child<QLabel>(window, "editor_status");
    auto& text = child<QPlainTextEdit>(window, "editor");
    // The probe itself counts the boxes; it is made once the steps are.
    auto probe = std::make_shared<StepProbe*>(nullptr);
    auto original = std::make_shared<QString>();
    // Must not be called before the function's last statement: until then the shared pointer holds
    // null.
    const auto boxes_closed = [probe] { return (*probe)->boxes_closed(); };
    // Both reports of a parsed file begin with these words, valid or not. A file with a fault in
    // its JSON does not meet this condition.
    const auto loaded = [&editor, &status] {
        return !editor.is_busy() && status.text().startsWith("Шаблонът е зареден");
    };
    const auto show = [&views](int view) {
        return ProbeStep{view == 0 ? "show JSON" : "show tables",
                         [&views, view] { views.setCurrentIndex(view); },
                         [&views, view] { return views.currentIndex() == view; }};
    };
    const auto edit_cell = [&editor, cell, original](const char* name) {
        return ProbeStep{name,
                         [cell, original] {
                             const QModelIndex index = cell();
                             *original = index.data().toString();
                             // An index gives out its model as const, while setData changes it.
                             const_cast<QAbstractItemModel*>(index.model())
                                 ->setData(index, EDITED_CELL, Qt::EditRole);
                         },
                         [&editor, cell] {
                             return !editor.is_busy() && cell().data().toString() == EDITED_CELL;
                         }};
    };
    std::vector<ProbeStep> steps = {
        {"load", [&editor, path] { editor.load_template_path(path); }, loaded},
        {"validate", [&window] { child<QAbstractButton>(window, "btn_validate").click(); },
         [boxes_closed] { return boxes_closed() == 1; }},
        {"show tables", [&views] { views.setCurrentIndex(1); },
         [&views, cell] { return views.currentIndex() == 1 && cell().model()->rowCount() > 16; }},
        show(0),
        show(1),
        edit_cell("edit a cell"),
        {"undo the edit", [&window] { child<QAction>(window, "tables_undo").trigger(); },
         [cell, original] { return cell().data().toString() == *original; }},
        show(0),
        // A space before the first member: the text is no longer as the program writes it.
        {"type in the JSON",
         [&text] {
             // Block 1 is the second line. It starts with two spaces as the program writes it, so
             // three show that the typed one is in.
             QTextCursor cursor(text.document()->findBlockByNumber(1));
             cursor.insertText(" ");
         },
         [&text] { return text.document()->findBlockByNumber(1).text().startsWith("   "); }},
        {"validate the text", [&window] { child<QAbstractButton>(window, "btn_validate").click(); },
         [boxes_closed, &editor] { return !editor.is_busy() && boxes_closed() == 2; }},
        show(1),
        edit_cell("edit a cell again"),
        {"widen the window", [&window] { window.resize(window.width() + 100, window.height()); },
         [] { return true; }},
        show(0),
        {"load again", [&editor, path] { editor.load_template_path(path); }, loaded},
        {"cancel a load", [&editor, path] { editor.load_template_path(path); },
         [&window, &editor, &status] {
             // The condition itself presses the cancel button, once the fill is past half. The bar
             // has a range only while a long text goes in by slices, so a short template does not
             // get this far. While the former text is put back the click may come again;
             // cancel_work ignores it then.
             auto& progress = child<QProgressBar>(window, "editor_progress");
             if (editor.is_busy() && progress.maximum() > 0 &&
                 progress.value() > progress.maximum() / 2) {
                 child<QAbstractButton>(window, "editor_cancel").click();
             }
             return !editor.is_busy() && status.text() == "Отказано.";
         }},
    };
    *probe = new StepProbe(window, std::move(steps));
}

}  // namespace kvilo
