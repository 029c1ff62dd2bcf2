#pragma once

#include <QMainWindow>
#include <memory>

#include "app/generation/generation_tab.hpp"
#include "app/window/window_size.hpp"
#include "template/template.hpp"
#include "worksheet/output_file.hpp"

class QLabel;
class QTabWidget;

namespace kvilo {

class Dialogs;
class EditorTab;

// The program's one window: a title area, the tabs "Генериране" and "Редактор/Шаблони", and the
// help menu. It owns the applied template, which every generation uses and only the editor's
// apply and reset actions replace, and the status line both tabs write to.
class App : public QMainWindow {
    Q_OBJECT

  public:
    App(Dialogs& dialogs, WorksheetOutput output, FileSystemOps files = FileSystemOps::real(),
        QWidget* parent = nullptr);

    // The tab "Редактор/Шаблони". The window opens with its title only and builds it once the
    // window has been painted, or at once when it is asked for sooner.
    EditorTab& editor_tab();

  public slots:
    void show_help();
    void about();

  protected:
    // Asks before edits that were neither applied nor saved are lost, and saves them if asked.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A window shorter than its full layout takes (a small screen at 125 %) drops the heading and
    // narrows the margins, so that the preview, not the settings, gives up the height.
    void resizeEvent(QResizeEvent* event) override;

  private:
    void build_menu();
    QWidget* build_content(WorksheetOutput output);
    // What the first frame does not show: the editor and the icon.
    void finish_start();
    // Ctrl+F opens the editor's find bar from anywhere in the window.
    void build_editor_shortcuts();
    // Ctrl+Tab and Ctrl+PgDown go to the next tab, Ctrl+Shift+Tab and Ctrl+PgUp to the one
    // before, from anywhere in the window, the editor's own views included.
    void build_tab_keys();
    // The keyboard goes into the tab shown, so that its keys work at once.
    void focus_shown_tab();

    Dialogs& dialogs;
    // Replaced whole on apply and reset, so that the generation shares it without a copy.
    std::shared_ptr<const Json> template_;
    FileSystemOps files;
    QTabWidget* nb = nullptr;
    QWidget* heading = nullptr;  // the title and the description above the tabs
    QLayout* card_layout = nullptr;
    QLayout* panel_layout = nullptr;
    QLabel* status = nullptr;
    GenerationTab* tab_gen = nullptr;
    EditorTab* tab_ed = nullptr;
    bool painted = false;
    bool started = false;
};

}  // namespace kvilo
