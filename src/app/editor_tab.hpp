#pragma once

#include <QFrame>
#include <optional>

#include "template/template.hpp"
#include "worksheet/output_file.hpp"

class QLabel;
class QPlainTextEdit;

namespace kvilo {

class Dialogs;

// The tab "Редактор/Шаблони": the template as JSON text in an editor, and the actions that move it
// between the editor, template files and the applied template.
class EditorTab : public QFrame {
    Q_OBJECT

  public:
    EditorTab(Json& template_, QLabel& status, Dialogs& dialogs, FileSystemOps files,
              QWidget* parent = nullptr);

    // The editor's whole text, trimmed, read as JSON of any kind; throws TemplateReadError.
    Json parse_editor_json() const;

  signals:
    // The applied template has been replaced.
    void template_applied();

  public slots:
    void validate_editor();
    void apply_editor();
    void reset_default();
    void load_template_file();
    void save_template_file();

  private:
    void build_buttons(QWidget& top_row);
    void show_template_text(const Json& value);
    // The editor text as JSON; shows the reader's fault and gives nothing when it is no JSON.
    std::optional<Json> editor_json();

    Json& template_;
    QLabel& status;
    Dialogs& dialogs;
    FileSystemOps files;

    QPlainTextEdit* editor = nullptr;
};

}  // namespace kvilo
