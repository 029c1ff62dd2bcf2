#pragma once

#include <QFrame>
#include <optional>

#include "template/template.hpp"
#include "worksheet/output_file.hpp"
#include "template/template_text.hpp"

class QLabel;

namespace kvilo {

class CodeEditor;
class Dialogs;
class FindBar;

// The tab "Редактор/Шаблони": the template as JSON text in an editor, and the actions that move it
// between the editor, template files and the applied template.
class EditorTab : public QFrame {
    Q_OBJECT

  public:
    EditorTab(Json& template_, Dialogs& dialogs, FileSystemOps files, QWidget* parent = nullptr);

    // The editor's whole text, trimmed, read as JSON of any kind; throws TemplateReadError.
    Json parse_editor_json() const;

    // True when the editor holds text that was neither applied nor saved since it was last
    // filled, applied or saved.
    bool has_unsaved_edits() const;
    // True when nothing would be lost: there are no such edits, or the user saved them or chose
    // to drop them after `question`.
    bool may_drop_edits(const QString& question);

  signals:
    // The applied template has been replaced.
    void template_applied();

  public slots:
    void validate_editor();
    void apply_editor();
    void reset_default();
    void load_template_file();
    void save_template_file();
    void open_find_bar();

  private:
    void build_buttons(QWidget& top_row);
    QWidget* build_status_row();
    // Puts `text` into the editor as one step that Ctrl+Z takes back, and gives it the keyboard.
    void replace_editor_text(const QString& text);
    // The editor text as JSON; shows the reader's fault, with the cursor on its place, and gives
    // nothing when it is no JSON.
    std::optional<Json> editor_json();
    void go_to_fault(const TemplateReadError& e);
    // The tab's own status row, under the editor.
    void report(const QString& text);

    Json& template_;
    Dialogs& dialogs;
    FileSystemOps files;

    CodeEditor* editor = nullptr;
    FindBar* find_bar = nullptr;
    QLabel* ed_status = nullptr;
    QLabel* cursor_place = nullptr;
    QString template_folder;  // of the last template file chosen in this session
};

}  // namespace kvilo
