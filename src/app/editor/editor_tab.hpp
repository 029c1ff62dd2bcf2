#pragma once

#include <QFrame>
#include <QList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/background_work.hpp"

#include "template/template.hpp"
#include "template/template_text.hpp"
#include "template/validate.hpp"
#include "worksheet/output_file.hpp"

class QLabel;
class QProgressBar;
class QPushButton;
class QTextDocument;

namespace kvilo {

class CodeEditor;
class Dialogs;
class DictionaryLoader;
class EditorViews;
class FindBar;
class TemplateDocument;

// The tab "Редактор/Шаблони": the template as JSON text in an editor, and the actions that move it
// between the editor, template files and the applied template.
class EditorTab : public QFrame {
    Q_OBJECT

  public:
    // `template_` is the applied template: apply and reset put a new one in its place, which the
    // generation, on threads of its own, shares without a copy.
    EditorTab(std::shared_ptr<const Json>& template_, Dialogs& dialogs, FileSystemOps files,
              QWidget* parent = nullptr);

    // True while a big template is being read, checked or put into the editor.
    bool is_busy() const { return busy; }

    // True when the editor holds text that was neither applied nor saved since it was last
    // filled, applied or saved.
    bool has_unsaved_edits() const;
    // True when nothing would be lost: there are no such edits, or the user saved them or chose
    // to drop them after `question`.
    bool may_drop_edits(const QString& question);

  signals:
    // The applied template has been replaced.
    void template_applied();
    // The template file at `path` has been loaded or saved.
    void template_file_used(const QString& path);

  public slots:
    void validate_editor();
    void apply_editor();
    void reset_default();
    void load_template_file();
    void save_template_file();
    void open_find_bar();
    // Puts the built-in template named `name` into the editor as a start, as loading a file does.
    void load_builtin_template(const QString& name);
    // Loads the template file at `path` into the editor, as the load button does once a file is
    // chosen.
    void load_template_path(const QString& path);

  private:
    void build_buttons(QWidget& top_row);
    QPushButton* build_builtin_button(QWidget& top_row);
    // The validation's box: its message, then its warnings: what would print nonsense, and the
    // words the dictionary does not know.
    void show_validation(const Validation& validation, const std::vector<std::string>& warnings);
    QWidget* build_status_row();
    QWidget* build_progress_row();
    // Puts `text` into the editor as one step that Ctrl+Z takes back, and gives it the keyboard;
    // then runs `then`. A big text goes in by slices, with the event loop turning between them,
    // and the editor's history starts with it.
    void replace_editor_text(
        const QString& text, const std::function<void()>& then = [] {});
    void fill_from(std::shared_ptr<const QString> text, qsizetype from, std::function<void()> then);
    // Frees a document that the editor no longer shows.
    void let_go(std::unique_ptr<QTextDocument> document);
    // Reads the editor text as JSON into the tables, unless they hold it already, and runs `next`
    // with them; shows the reader's fault, with the cursor on its place, when it is no JSON.
    void read_editor(
        std::function<void(const TemplateDocument&)> next, std::function<void()> failed = [] {});
    // Copies the editor text, the raw text from `from` on, after `text`; a long one by slices
    // between turns of the event loop, while the editor is held. Then runs `then` with the copy,
    // unless the work `copying` was cancelled. The raw text keeps non-breaking spaces and line
    // separators inside JSON strings as typed; the paragraph breaks between lines stay U+2029.
    void copy_editor_text(std::uint64_t copying, std::shared_ptr<QString> text, int from,
                          std::function<void(std::shared_ptr<QString>)> then);
    // Reads the copied editor text as `read_editor` says, on a thread of its own when it is long.
    void parse_editor_copy(std::uint64_t reading, std::shared_ptr<QString> text,
                           std::function<void(const TemplateDocument&)> next,
                           std::function<void()> failed);
    // Replaces the long editor text with the template JSON text of `value`, which must not change
    // meanwhile, by slices; then runs `done`.
    void write_editor(const Json& value, std::function<void()> done);
    // The window waits for work on a big template, which the cancel button stops.
    void start_busy(const QString& what);
    void end_busy();
    void cancel_work();
    // Puts the long text that the editor showed before a load back in by slices, without its
    // history: showing its document again would lay out its millions of lines at once.
    void restore_replaced();
    void go_to_fault(const TemplateReadError& e);
    // Asks where to save `value` and saves it, after a question when it does not validate.
    void save_as(const Json& value, const Validation& validation);
    // Finds what `value` would print as nonsense, on a thread of its own for a big template while
    // the tab waits; then runs `then` with the lines after a lead-in ("\n\nВнимание:\n• …"), or
    // an empty text.
    void with_content_warnings(std::shared_ptr<const Json> value,
                               std::function<void(QString)> then);
    // The tab's own status row, under the editor.
    void report(const QString& text);

    std::shared_ptr<const Json>& template_;
    Dialogs& dialogs;
    FileSystemOps files;

    CodeEditor* editor = nullptr;
    EditorViews* views = nullptr;
    QList<QPushButton*> action_buttons;
    QWidget* progress_row = nullptr;
    QProgressBar* progress = nullptr;
    bool busy = false;
    bool filling = false;
    // What the editor showed before a long text began to go in by slices; shown again when the
    // user cancels.
    std::unique_ptr<QTextDocument> replaced;
    // The work under way is one that "Отказ" cannot stop.
    bool must_finish = false;
    // The work under way; results of work started before are dropped.
    std::uint64_t work = 0;
    BackgroundWork background{*this};
    FindBar* find_bar = nullptr;
    DictionaryLoader* dictionary = nullptr;
    QLabel* ed_status = nullptr;
    QLabel* cursor_place = nullptr;
    QString template_folder;  // of the last template file chosen in this session
};

}  // namespace kvilo
