/*
 * Keeps a template as JSON text in an editor and as tables, and moves it between these, the
 * applied template and files. Validating, applying and saving go through read_editor, which hands
 * on the value the tables hold or else parses a copy of the text in the background. New texts come
 * in through replace_editor_text, long ones in slices between turns of the event loop. The number
 * in `work` ties a result to its job: start_busy and cancel_work raise it, so a job given up finds
 * another number. `busy` locks the controls meanwhile, and `must_finish` refuses a cancel.
 */
#include "app/editor/editor_tab.hpp"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/editor/code_editor.hpp"
#include "app/editor/dictionary_loader.hpp"
#include "app/editor/find_bar.hpp"
#include "app/editor/monospace_font.hpp"
#include "app/editor/template_save.hpp"
#include "app/tables/editor_views.hpp"
#include "app/tables/template_document.hpp"
#include "app/window/dialogs.hpp"
#include "app/window/file_path.hpp"
#include "app/window/warning_lines.hpp"
#include "app/window/window_parts.hpp"
#include "app/window/window_style.hpp"
#include "template/builtin_templates.hpp"
#include "template/content_warnings.hpp"
#include "template/default_template.hpp"
#include "template/unicode_text.hpp"
#include "template/validate.hpp"
#include "template/validation_warnings.hpp"

namespace kvilo {

namespace {

// One button: its label, its object name and the method a click calls. An ampersand in the label
// marks the letter that works with Alt.
struct EditorButton {
    const char* text;
    const char* name;
    void (EditorTab::*action)();
};

// The first four stand at the left in this order; the reset button stands alone at the right.
// Their Alt keys leave out "п", which opens the menu "Помощ".
constexpr std::array LEFT_BUTTONS = {
    EditorButton{"За&реди JSON…", "btn_load", &EditorTab::load_template_file},
    EditorButton{"&Запази JSON…", "btn_save", &EditorTab::save_template_file},
    EditorButton{"&Валидирай", "btn_validate", &EditorTab::validate_editor},
    EditorButton{"Приложи &шаблона", "btn_apply", &EditorTab::apply_editor},
};
constexpr EditorButton RESET_BUTTON{"Въз&станови по подразбиране", "btn_reset",
                                    &EditorTab::reset_default};

// Over the editor, for the view that is shown.
constexpr const char* INSTRUCTIONS =
    "Редактирай JSON по-долу. Пази кавичките, запетаите и скобите. След промяна натисни "
    "„Валидирай“ и „Приложи шаблона“.";
constexpr const char* TABLES_INSTRUCTIONS =
    "Редактирай думите в таблиците. Червеното в списъка вляво показва къде думите не стигат. "
    "След промяна натисни „Приложи шаблона“.";

constexpr const char* LOAD_QUESTION =
    "Имаш промени в шаблона, които не са приложени или записани. Да ги запазя ли, преди да "
    "заредя друг шаблон?";
constexpr int INSTRUCTIONS_WRAP = 820;

constexpr const char* BUILTIN_TIP =
    "Слага в редактора основния шаблон или тематичен (Есен, Зима, …) като начало на твой "
    "собствен. Приложеният шаблон остава същият до „Приложи шаблона“.";
// A box names at most this many warnings; a template full of them says how many more.
constexpr std::size_t WARNING_LINES_SHOWN = 30;
constexpr const char* BULLET = "• ";

constexpr const char* EDITOR_FONT = "Consolas";
constexpr int EDITOR_FONT_SIZE = 10;

const QStringList TEMPLATE_FILES{"JSON шаблони (*.json)"};

// A text this long goes into the editor at once, as one step that Ctrl+Z takes back.
constexpr qsizetype FILL_AT_ONCE_BELOW = 256 * 1024;
// A longer text goes into the editor in slices of about this many characters, as many in one turn
// of the event loop as fit in the time given; the window repaints between turns.
constexpr qsizetype FILL_SLICE = 4 * 1024;
// The clock is read between slices, so a turn can run over by the time one slice takes. Copying
// the text out of the editor keeps to the same limit.
constexpr int FILL_TURN_MS = 25;

QString qt_text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

// The order of the steps matters: the views are built around the editor, the status label must
// exist before textChanged is tied to it, and the first text goes in before those connections, so
// that it neither clears the status nor counts as an unapplied change.
EditorTab::EditorTab(std::shared_ptr<const Json>& template_, Dialogs& dialogs, FileSystemOps files,
                     QWidget* parent)
    : QFrame(parent), template_(template_), dialogs(dialogs), files(std::move(files)) {
    setObjectName("tab_ed");
    set_named_style(*this, "Panel.TFrame");
    auto* column = column_in(*this, 12);

    QFrame* top_row = panel_frame("top_row", this);
    build_buttons(*top_row);
    column->addWidget(top_row);
    column->addSpacing(8);

    auto* instructions = new QLabel(INSTRUCTIONS, this);
    instructions->setObjectName("instructions");
    instructions->setWordWrap(true);
    instructions->setMaximumWidth(INSTRUCTIONS_WRAP);
    column->addWidget(instructions);
    column->addSpacing(6);

    QFrame* text_frame = panel_frame("text_frame", this);
    editor = new CodeEditor(text_frame);
    editor->setObjectName("editor");
    editor->setFont(monospace_font(EDITOR_FONT, EDITOR_FONT_SIZE));
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Lines do not wrap; the bar below shows where a long one ends.
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->verticalScrollBar()->setObjectName("yscroll");
    editor->horizontalScrollBar()->setObjectName("xscroll");
    // JSON needs no tab characters, and Tab leaving the editor keeps every control in reach.
    editor->setTabChangesFocus(true);
    row_in(*text_frame)->addWidget(editor);
    // `done` gets true once the tables hold the text's value and false when the text cannot be
    // read as JSON. After a cancelled reading it is not called.
    const auto read_into_tables = [this](std::function<void(bool)> done) {
        read_editor([done](const TemplateDocument&) { done(true); }, [done] { done(false); });
    };
    const auto write_long_text = [this](const Json& value, std::function<void()> done) {
        write_editor(value, std::move(done));
    };
    views = new EditorViews(*text_frame, *editor, read_into_tables, write_long_text, this);
    column->addWidget(views, 1);
    column->addWidget(build_progress_row());
    connect(views, &QTabWidget::currentChanged, instructions, [instructions](int view) {
        instructions->setText(view == EditorViews::TABLES_VIEW ? TABLES_INSTRUCTIONS
                                                               : INSTRUCTIONS);
    });

    find_bar = new FindBar(*editor, this);
    find_bar->hide();
    column->addWidget(find_bar);
    column->addWidget(build_status_row());

    // The first text is no step of its own: Ctrl+Z does not empty the editor.
    editor->setPlainText(qt_text(template_json_text(*template_)));
    // Both texts to compare with start as the one shown, so nothing is unsaved or unapplied yet.
    // They are read back from the editor because later comparisons use toPlainText too.
    clean_text = applied_text = editor->toPlainText();
    // What the status row reported holds no longer once the text changes (also by Ctrl+Z).
    connect(editor, &QPlainTextEdit::textChanged, ed_status, &QLabel::clear);
    connect(editor, &QPlainTextEdit::textChanged, this, &EditorTab::follow_applied);

    // On this tab Ctrl+S and Ctrl+O work on template files.
    const auto on_this_tab = [this](QKeySequence keys, void (EditorTab::*action)()) {
        // The keys act while the focus is on this tab or on a widget inside it.
        new QShortcut(keys, this, this, action, Qt::WidgetWithChildrenShortcut);
    };
    on_this_tab(QKeySequence::Save, &EditorTab::save_template_file);
    on_this_tab(QKeySequence::Open, &EditorTab::load_template_file);
    // The last argument says that the text is exactly what the program writes for this value,
    // which holds here because the text was made from it above.
    views->take(*template_, validate_template(*template_), true);

    dictionary = new DictionaryLoader(DictionarySearch::from_environment(), this);
    connect(dictionary, &DictionaryLoader::loaded, this,
            [this] { views->set_dictionary(dictionary->future().get()); });
}

QWidget* EditorTab::build_progress_row() {
    progress_row = panel_frame("editor_progress_row", this);
    auto* layout = row_in(*progress_row);
    layout->setContentsMargins(0, 6, 0, 0);
    progress = new QProgressBar(progress_row);
    progress->setObjectName("editor_progress");
    progress->setTextVisible(true);
    auto* cancel = plain_button("Отказ", "editor_cancel", progress_row);
    connect(cancel, &QPushButton::clicked, this, &EditorTab::cancel_work);
    layout->addWidget(progress, 1);
    layout->addSpacing(8);
    layout->addWidget(cancel);
    progress_row->hide();
    return progress_row;
}

// Locks the buttons, the text and the tables for one job. A caller copies `work` after this call,
// not before: the call raises the number, and an older copy would make the job's own result look
// cancelled. A job that may not be stopped halfway sets `must_finish` itself.
void EditorTab::start_busy(const QString& what) {
    busy = true;
    ++work;
    // No percentage until the text goes into the editor.
    progress->setRange(0, 0);
    progress->setFormat(what);
    progress_row->show();
    for (QPushButton* button : action_buttons) {
        button->setEnabled(false);
    }
    editor->setReadOnly(true);
    views->hold(true);
}

void EditorTab::end_busy() {
    busy = false;
    progress_row->hide();
    for (QPushButton* button : action_buttons) {
        button->setEnabled(true);
    }
    editor->setReadOnly(false);
    views->hold(false);
}

// Gives up the running job. During a reading or a check it is enough to raise the number and
// unlock the controls; during a fill the editor holds half a text, so the former document has to
// come back first.
void EditorTab::cancel_work() {
    if (!busy || must_finish) {
        return;
    }
    // A background job is not stopped by this: it runs to its end, and its callback then finds
    // another number and returns.
    ++work;
    if (filling) {
        filling = false;
        // A short former document is put back whole. A long one is turned into text again and goes
        // in by slices, so the controls stay locked until restore_replaced has finished.
        if (replaced->characterCount() >= FILL_AT_ONCE_BELOW) {
            restore_replaced();
            return;
        }
        let_go(editor->swap_document(std::move(replaced)));
    }
    end_busy();
    report("Отказано.");
}

// Runs with `busy` still set by the cancelled job. It turns the former document into plain text on
// another thread and fills the editor with it, and may not itself be cancelled, since there would
// be no document left to go back to.
void EditorTab::restore_replaced() {
    must_finish = true;
    progress->setRange(0, 0);
    progress->setFormat("Връщам предишния текст…");
    const bool modified = replaced->isModified();
    QTextDocument* before = replaced.release();
    // A QObject belongs to one thread, and only that thread may send it away. Without a thread of
    // its own, the document can be read and deleted by the job.
    before->moveToThread(nullptr);
    background.run<QString>(
        BackgroundWork::AT_ONCE_BELOW,
        [before] {
            QString text = before->toRawText();
            delete before;
            // Line breaks, where the slices may end.
            return text.replace(QChar::ParagraphSeparator, u'\n');
        },
        [this, modified, clean = clean_text](std::shared_ptr<QString> text) {
            // replace_editor_text marks the new text as clean at its end, which would make the
            // user's unsaved edits look saved. The clean text from before and the modified flag
            // are therefore carried along and put back afterwards.
            replace_editor_text(*text, [this, modified, clean] {
                clean_text = clean;
                editor->document()->setModified(modified);
                must_finish = false;
                end_busy();
                report("Отказано.");
            });
        });
}

QWidget* EditorTab::build_status_row() {
    QFrame* row = panel_frame("editor_status_row", this);
    auto* layout = row_in(*row);
    layout->setContentsMargins(0, 6, 0, 0);
    ed_status = new QLabel(row);
    ed_status->setObjectName("editor_status");
    set_named_style(*ed_status, "Status.TLabel");
    // A long path in the text is cut off at the window's edge rather than widening the window.
    ed_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cursor_place = new QLabel(row);
    cursor_place->setObjectName("cursor_place");
    set_named_style(*cursor_place, "Status.TLabel");
    layout->addWidget(ed_status, 1);
    layout->addWidget(cursor_place);

    const auto show_place = [this] {
        const EditorPlace place = editor->cursor_place();
        cursor_place->setText(QString("Ред %1, знак %2").arg(place.line).arg(place.column));
    };
    connect(editor, &CodeEditor::cursor_place_changed, this, show_place);
    show_place();
    return row;
}

void EditorTab::build_buttons(QWidget& top_row) {
    auto* buttons = row_in(top_row);
    int space_before = 0;
    for (const auto& [text, name, action] : LEFT_BUTTONS) {
        auto* button = plain_button(text, name, &top_row);
        // start_busy and end_busy lock and unlock the buttons through this list, so a button left
        // out of it would stay active during a job.
        action_buttons << button;
        connect(button, &QPushButton::clicked, this, action);
        buttons->addSpacing(space_before);
        buttons->addWidget(button);
        space_before = 8 + 8;
    }
    buttons->addSpacing(8);
    buttons->addStretch();
    buttons->addWidget(build_builtin_button(top_row));
    buttons->addSpacing(8);
    auto* reset = plain_button(RESET_BUTTON.text, RESET_BUTTON.name, &top_row);
    action_buttons << reset;
    connect(reset, &QPushButton::clicked, this, RESET_BUTTON.action);
    buttons->addWidget(reset);
}

QPushButton* EditorTab::build_builtin_button(QWidget& top_row) {
    auto* button = plain_button("В&граден шаблон", "btn_builtin", &top_row);
    button->setToolTip(BUILTIN_TIP);
    auto* menu = new QMenu(button);
    menu->setObjectName("builtin_menu");
    for (const BuiltinTemplate& builtin : builtin_templates()) {
        const QString name = qt_text(std::string(builtin.name));
        QAction* action = menu->addAction(qt_text(std::string(builtin.title)));
        action->setObjectName("builtin_" + name);
        connect(action, &QAction::triggered, this, [this, name] { load_builtin_template(name); });
    }
    button->setMenu(menu);
    action_buttons << button;
    return button;
}

// The editor gets the keyboard if it lies inside the view that is shown; otherwise the view itself
// does.
void EditorTab::take_focus() {
    QWidget* view = views->currentWidget();
    (view->isAncestorOf(editor) ? static_cast<QWidget*>(editor) : view)
        ->setFocus(Qt::OtherFocusReason);
}

// Sets the flag and the text together, because has_unsaved_edits looks at both. What is applied is
// a matter apart: a saved text can still be unapplied.
void EditorTab::mark_clean() {
    editor->document()->setModified(false);
    clean_text = editor->toPlainText();
}

void EditorTab::follow_applied() {
    // A long text going in by slices is compared once it is all in.
    if (filling) {
        return;
    }
    // The whole text is compared, so undoing back to the applied text takes the mark away again.
    // The signal goes out on a change of the answer, not at each key.
    const bool now = editor->toPlainText() != applied_text;
    if (now != unapplied) {
        unapplied = now;
        emit unapplied_changed(unapplied);
    }
}

bool EditorTab::has_unsaved_edits() const {
    // A table's row deleted and the deletion undone writes the text twice, and leaves it as it was.
    return editor->document()->isModified() && editor->toPlainText() != clean_text;
}

// True means that the caller may replace the text: there was nothing to lose, the edits were
// saved, or the user gave them up.
bool EditorTab::may_drop_edits(const QString& question) {
    if (!has_unsaved_edits()) {
        return true;
    }
    switch (dialogs.ask_save_first(window(), "Незапазени промени", question)) {
        case SaveChoice::Save:
            save_template_file();
            // A save that was cancelled or failed keeps the edits and what was about to happen.
            return !has_unsaved_edits();
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
            break;
    }
    return false;
}

namespace {

// The editor text read as JSON, or the reader's fault.
struct EditorReading {
    std::optional<Json> value;
    Validation validation{};
    // True when writing the value out again gives the same text to the last character. One extra
    // space before a member makes it false.
    bool canonical = false;
    std::optional<TemplateReadError> fault;
};

// A template file read, or the reader's fault; the text to show in the editor either way.
struct FileReading {
    std::optional<Json> value;
    Validation validation{};
    // Stays empty after a fault that names no place in the text, or when the bytes are not valid
    // UTF-8. The editor then keeps what it has.
    QString text;
    std::optional<TemplateReadError> fault;
};

}  // namespace

// Gives `next` the template that the text stands for. If the tables hold it already, `next` runs
// before this returns; otherwise the text is copied, parsed in the background and taken by the
// tables, and `next` runs later. A fault calls `failed` and opens a box instead, and a cancel
// calls neither. Callers that act on the result must do so inside `next`.
void EditorTab::read_editor(std::function<void(const TemplateDocument&)> next,
                            std::function<void()> failed) {
    if (const TemplateDocument* held = views->current()) {
        next(*held);
        return;
    }
    start_busy("Чета шаблона…");
    const std::uint64_t reading = work;
    copy_editor_text(reading, std::make_shared<QString>(), 0,
                     [this, reading, next, failed](std::shared_ptr<QString> text) {
                         parse_editor_copy(reading, std::move(text), next, failed);
                     });
}

// Copies the text from position `from` on, for as long as one turn allows, and then puts itself
// off to the next turn with the same string. The positions stay right between turns because
// start_busy has made the editor read-only.
void EditorTab::copy_editor_text(std::uint64_t copying, std::shared_ptr<QString> text, int from,
                                 std::function<void(std::shared_ptr<QString>)> then) {
    if (copying != work) {
        return;
    }
    const QTextDocument& shown = *editor->document();
    // Past the last line's end stands the document's own last paragraph break, no text of it.
    const int end = shown.characterCount() - 1;
    if (from == 0 && end < FILL_AT_ONCE_BELOW) {
        *text = shown.toRawText();
        then(std::move(text));
        return;
    }
    QElapsedTimer turn;
    turn.start();
    QTextCursor cursor(editor->document());
    while (from < end && turn.elapsed() < FILL_TURN_MS) {
        cursor.setPosition(from);
        // With 300000 characters the slices run 0 to 4096, 4096 to 8192 and so on; the last runs
        // from 299008 to 300000, cut off by the minimum.
        from = std::min(from + static_cast<int>(FILL_SLICE), end);
        cursor.setPosition(from, QTextCursor::KeepAnchor);
        text->append(cursor.selectedText());
    }
    if (from < end) {
        QTimer::singleShot(0, this, [this, copying, text, from, then] {
            copy_editor_text(copying, text, from, then);
        });
        return;
    }
    then(std::move(text));
}

void EditorTab::parse_editor_copy(std::uint64_t reading, std::shared_ptr<QString> text,
                                  std::function<void(const TemplateDocument&)> next,
                                  std::function<void()> failed) {
    // The job works on the copy alone and touches no widget. Parsing, validating and the
    // comparison with the program's own writing happen there; the callback then deals with the
    // tables and boxes.
    background.run<EditorReading>(
        static_cast<std::size_t>(text->size()),
        [text] {
            EditorReading read;
            // Both ways of copying, toRawText and selectedText, give U+2029 between lines, which
            // JSON does not take as white space.
            text->replace(QChar::ParagraphSeparator, u'\n');
            const std::string utf8 = text->toStdString();
            // The text is now held as UTF-8, so the first copy need not take up memory while the
            // value is built.
            text->clear();
            try {
                read.value = parse_editor_text(utf8);
                read.validation = validate_template(*read.value);
                read.canonical = template_json_text(*read.value) == utf8;
            } catch (const TemplateReadError& e) {
                read.fault = e;
            }
            return read;
        },
        [this, reading, next, failed](std::shared_ptr<EditorReading> read) {
            if (reading != work) {
                return;
            }
            if (read->fault) {
                // First back to the text, so that the tables do not read it again; then nothing
                // runs behind the box.
                failed();
                end_busy();
                go_to_fault(*read->fault);
                dialogs.error(window(), "JSON грешка",
                              QString("Не мога да прочета JSON:\n\n") + read->fault->what());
                return;
            }
            // What the tables held before comes back from `take` and is freed in the background,
            // as a large template takes time to destroy.
            background.let_go(
                views->take(std::move(*read->value), read->validation, read->canonical));
            // The controls are unlocked before `next`, because `next` may start a job of its own:
            // validate_editor does, and unlocking afterwards would end that job's lock.
            end_busy();
            next(*views->current());
        });
}

// A fault without a place, such as a file that could not be read, leaves the cursor and the focus
// where they are.
void EditorTab::go_to_fault(const TemplateReadError& e) {
    if (e.where()) {
        editor->go_to({static_cast<int>(e.where()->line), static_cast<int>(e.where()->column)});
        editor->setFocus(Qt::OtherFocusReason);
    }
}

// Puts a new text in the editor and calls `then` once it is in. A short text is in before this
// returns; a long one goes into a fresh document over several turns, and `then` does not run if
// that is cancelled. This does not lock the controls: a caller with a text that may be long calls
// start_busy first and end_busy in `then`.
void EditorTab::replace_editor_text(const QString& text, const std::function<void()>& then) {
    // `then` comes last, so a caller can still correct what mark_clean has set, as write_editor
    // and restore_replaced do.
    const auto done = [this, then] {
        editor->moveCursor(QTextCursor::Start);
        mark_clean();
        follow_applied();
        // The keyboard goes to the new text, so that Ctrl+Z at once takes the step back.
        editor->setFocus(Qt::OtherFocusReason);
        then();
    };
    if (text.size() < FILL_AT_ONCE_BELOW) {
        editor->replace_text(text);
        done();
        return;
    }
    // The document shown until now moves into `replaced` and stays there while the fill runs, so
    // that cancel_work can bring it back. One left there earlier is let go.
    let_go(std::exchange(replaced, editor->swap_document()));
    filling = true;
    // A text of 300000 characters gives 300000 / 4096 = 73, plus 1 for the part slice: a range up
    // to 74.
    progress->setRange(0, static_cast<int>(text.size() / FILL_SLICE) + 1);
    progress->setFormat("Зареждам текста… %p%");
    fill_from(std::make_shared<const QString>(text), 0, done);
}

// Puts in slices from `from` on until the turn's time is used up, then waits for the next turn.
// cancel_work stops it by turning `filling` off, which is looked at when a turn begins.
void EditorTab::fill_from(std::shared_ptr<const QString> text, qsizetype from,
                          std::function<void()> then) {
    if (!filling) {
        // What a cancelled fill was to end with may hold a whole template.
        background.let_go(std::move(then));
        return;
    }
    QElapsedTimer turn;
    turn.start();
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    // One edit block for the turn: the editor takes in its slices as one change rather than after
    // each of them.
    cursor.beginEditBlock();
    while (from < text->size() && turn.elapsed() < FILL_TURN_MS) {
        // A slice ends after a line break, never inside a character.
        qsizetype end = text->indexOf(u'\n', std::min(from + FILL_SLICE, text->size()) - 1);
        // The search starts at the slice's last character. From 0 it starts at 4095; a break found
        // at 4100 makes the end 4101, so the break goes in with its line. A very long line makes a
        // longer slice, and where no break is left the rest goes in whole.
        end = end < 0 ? text->size() : end + 1;
        cursor.insertText(text->sliced(from, end - from));
        from = end;
    }
    cursor.endEditBlock();
    progress->setValue(static_cast<int>(from / FILL_SLICE));
    if (from < text->size()) {
        QTimer::singleShot(0, this, [this, text, from, then] { fill_from(text, from, then); });
        return;
    }
    // This must be off before `then` runs, because follow_applied compares nothing while a fill is
    // going on.
    filling = false;
    // The editor's history starts with the whole text.
    editor->document()->setUndoRedoEnabled(true);
    // From here on the former text cannot be brought back: the fill is complete and its document
    // is freed.
    let_go(std::move(replaced));
    then();
}

// Frees a document on another thread; null is allowed and does nothing. It must be called on the
// window's thread, which owns the document and has to release it first.
void EditorTab::let_go(std::unique_ptr<QTextDocument> document) {
    if (document) {
        document->moveToThread(nullptr);
        background.let_go(std::move(document));
    }
}

// Writes the tables' value into the text after a change there. The job reads `value` by reference,
// so the caller must keep it alive and unchanged until `done` is called.
void EditorTab::write_editor(const Json& value, std::function<void()> done) {
    start_busy("Пиша промяната в текста…");
    // The text and the tables would differ if the text stopped half written.
    must_finish = true;
    // Filling the editor moves the keyboard to it, while the user was working in a table, so the
    // focus is given back at the end. The guarded pointer turns null if that widget is gone by
    // then.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const std::uint64_t writing = work;
    background.run<QString>(
        BackgroundWork::AT_ONCE_BELOW, [&value] { return qt_text(template_json_text(value)); },
        [this, writing, focused, done](std::shared_ptr<QString> text) {
            if (writing != work) {
                return;
            }
            replace_editor_text(*text, [this, focused, done, clean = clean_text] {
                // The text differs from the file it came from, as after any edit.
                clean_text = clean;
                editor->document()->setModified(true);
                must_finish = false;
                // First the tables learn that they hold the text, so that they do not read it.
                done();
                end_busy();
                if (focused) {
                    focused->setFocus(Qt::OtherFocusReason);
                }
            });
        });
}

// Gives `then` the warnings as text to append to a message. The job shares ownership of the value,
// so it stays alive even if another template is applied meanwhile. After a cancel `then` is not
// called.
void EditorTab::with_content_warnings(std::shared_ptr<const Json> value,
                                      std::function<void(QString)> then) {
    start_busy("Проверявам съдържанието…");
    const std::uint64_t checking = work;
    background.run<std::vector<std::string>>(
        static_cast<std::size_t>(editor->document()->characterCount()),
        [value] { return content_warnings(*value); },
        [this, checking, then](std::shared_ptr<std::vector<std::string>> warnings) {
            if (checking != work) {
                return;
            }
            end_busy();
            then(warnings_text(*warnings, WARNING_LINES_SHOWN, BULLET));
        });
}

void EditorTab::report(const QString& text) {
    ed_status->setText(text);
}

void EditorTab::open_find_bar() {
    find_bar->open();
}

void EditorTab::validate_editor() {
    if (busy) {
        return;
    }
    read_editor([this](const TemplateDocument& read) {
        // A copy, because the box opens after the background check, when the reference `read` may
        // no longer hold.
        const Validation validation = read.validation();
        const auto size = static_cast<std::size_t>(editor->document()->characterCount());
        start_busy("Проверявам шаблона…");
        // The thread reads the tables' value, which nothing may change meanwhile.
        must_finish = true;
        const std::uint64_t checking = work;
        background.run<std::vector<std::string>>(
            size,
            [&value = read.json(), loading = dictionary->future()] {
                return validation_warnings(value, loading.get().get());
            },
            [this, checking, validation](std::shared_ptr<std::vector<std::string>> warnings) {
                if (checking != work) {
                    return;
                }
                must_finish = false;
                end_busy();
                show_validation(validation, *warnings);
            });
    });
}

// The warnings are listed for a valid template too; they do not change which kind of box opens.
void EditorTab::show_validation(const Validation& validation,
                                const std::vector<std::string>& warnings) {
    const QString text =
        qt_text(validation.msg) + warnings_text(warnings, WARNING_LINES_SHOWN, BULLET);
    if (validation.ok) {
        dialogs.information(window(), "Валидиране", text);
    } else {
        dialogs.error(window(), "Валидиране", text);
    }
}

// Makes the text the applied template if it passes validation; otherwise a box gives the reason
// and nothing changes. The content warnings come afterwards and do not hold the applying back.
void EditorTab::apply_editor() {
    if (busy) {
        return;
    }
    read_editor([this](const TemplateDocument& read) {
        const auto& [ok, msg] = read.validation();
        if (!ok) {
            dialogs.error(window(), "Невалиден шаблон", qt_text(msg));
            return;
        }
        // The template is a copy of its own, so later edits in the tables do not reach it until
        // they are applied.
        template_ = std::make_shared<const Json>(read.json());
        mark_clean();
        // mark_clean has just read the text, so it is taken from there, and follow_applied then
        // finds no difference and takes the mark of an unapplied change away.
        applied_text = clean_text;
        follow_applied();
        emit template_applied();
        report("Шаблонът е приложен ✅");
        with_content_warnings(template_, [this](const QString& warnings) {
            dialogs.information(window(), "Готово",
                                "Шаблонът е приложен. Генерирането ще използва него." + warnings);
        });
    });
}

// Unlike loading a built-in template, this applies the default at once and asks no question.
void EditorTab::reset_default() {
    if (busy) {
        return;
    }
    template_ = std::make_shared<const Json>(DEFAULT_TEMPLATE());
    emit template_applied();
    // Set before the text goes in: follow_applied runs during the replacement and would otherwise
    // compare with the former applied text.
    applied_text = qt_text(template_json_text(*template_));
    replace_editor_text(applied_text);
    views->take(*template_, validate_template(*template_), true);
    // Reported after the text is in, because a change of the text clears the status row.
    report("Възстанових шаблона по подразбиране ✅");
}

void EditorTab::load_builtin_template(const QString& name) {
    // An unknown name gives null and ends the call below, before the user is asked about unsaved
    // edits.
    const BuiltinTemplate* builtin = find_builtin_template(name.toStdString());
    if (busy || builtin == nullptr || !may_drop_edits(LOAD_QUESTION)) {
        return;
    }
    Json value = builtin->parsed();
    const Validation validation = validate_template(value);
    const QString title = qt_text(std::string(builtin->title));
    replace_editor_text(qt_text(std::string(builtin->text)), [this, value, validation, title] {
        background.let_go(views->take(value, validation, true));
        report("Зареден е вграденият шаблон „" + title +
               "“ ✅ Промени го, после „Приложи шаблона“ или „Запази JSON…“.");
    });
}

void EditorTab::load_template_file() {
    if (busy || !may_drop_edits(LOAD_QUESTION)) {
        return;
    }
    const FileRequest request{.title = "Зареди JSON шаблон",
                              .filters = TEMPLATE_FILES + QStringList{"Всички файлове (*.*)"},
                              .folder = dialog_folder(template_folder)};
    const QString path = dialogs.open_file_name(window(), request);
    if (path.isEmpty()) {
        return;
    }
    load_template_path(path);
}

// Loads without asking about unsaved edits and without looking at `busy`; load_template_file does
// both before it calls this. The folder is remembered and the signal sent before the file is read,
// so also for one that turns out to be faulty.
void EditorTab::load_template_path(const QString& path) {
    template_folder = folder_of(path);
    emit template_file_used(path);
    // With an error code the size query does not throw. An unknown size counts as 0, and the
    // reading itself then reports what is wrong.
    std::error_code no_size;
    const std::uintmax_t size = std::filesystem::file_size(to_path(path), no_size);
    start_busy("Чета файла…");
    const std::uint64_t loading = work;
    background.run<FileReading>(
        no_size ? 0 : static_cast<std::size_t>(size),
        [file = to_path(path)] {
            FileReading read;
            std::string bytes;
            try {
                bytes = read_template_bytes(file);
                read.value = parse_template_text(bytes);
                read.validation = validate_template(*read.value);
                // The editor shows the value as the program writes it, not with the file's own
                // spacing, which is why the tables are told below that the text is canonical.
                read.text = qt_text(template_json_text(*read.value));
            } catch (const TemplateReadError& e) {
                read.fault = e;
                // A text file with a fault in its JSON goes into the editor, to be mended there.
                if (e.where() && !first_invalid_utf8(bytes)) {
                    read.text = qt_text(bytes);
                }
            }
            return read;
        },
        [this, loading](std::shared_ptr<FileReading> read) {
            if (loading != work) {
                return;
            }
            if (read->fault) {
                // Runs at once when there is no text to show, or at the end of the fill when there
                // is. The cursor can go to the fault only after the text is in.
                const auto refuse = [this, read] {
                    // The tables cannot show a text that is no JSON: they do not try.
                    if (!read->text.isEmpty()) {
                        views->setCurrentIndex(EditorViews::JSON_VIEW);
                    }
                    end_busy();
                    if (!read->text.isEmpty()) {
                        go_to_fault(*read->fault);
                    }
                    dialogs.error(window(), "Грешка",
                                  QString("Не мога да заредя файла:\n\n") + read->fault->what());
                };
                if (read->text.isEmpty()) {
                    refuse();
                } else {
                    replace_editor_text(read->text, refuse);
                }
                return;
            }
            replace_editor_text(read->text, [this, read] {
                read->text.clear();
                // Read before the validation is moved into the tables on the next line.
                const bool ok = read->validation.ok;
                background.let_go(
                    views->take(std::move(*read->value), std::move(read->validation), true));
                end_busy();
                report(ok ? "Шаблонът е зареден (валиден) ✅ Натисни „Приложи шаблона“."
                          : "Шаблонът е зареден, но има проблеми ❗ Натисни „Валидирай“.");
            });
        });
}

void EditorTab::save_template_file() {
    if (busy) {
        return;
    }
    read_editor([this](const TemplateDocument& read) { save_as(read.json(), read.validation()); });
}

// Writes the value, not the characters in the editor, so spacing typed by hand does not reach the
// file. A template that fails validation can be saved after a yes; a text that is no JSON does not
// come this far, since read_editor stops at it.
void EditorTab::save_as(const Json& value, const Validation& validation) {
    if (!validation.ok &&
        !dialogs.ask_yes_no(window(), "Предупреждение",
                            "Шаблонът не минава валидиране.\nИскаш ли все пак да го запазиш?")) {
        return;
    }
    const QString path = dialogs.save_file_name(
        window(),
        {"Запази шаблон като…", "json", "kvilo_template.json", TEMPLATE_FILES,
         dialog_folder(template_folder)});
    if (path.isEmpty()) {
        return;
    }
    template_folder = folder_of(path);
    emit template_file_used(path);
    try {
        save_template(to_path(path), value, files);
    } catch (const TemplateSaveError& e) {
        dialogs.error(window(), "Грешка", QString("Не мога да запазя файла:\n\n") + e.what());
        return;
    }
    // Only after the file is written: a failed or cancelled save leaves the edits unsaved, and
    // may_drop_edits relies on that to keep them.
    mark_clean();
    report("Запазен шаблон: " + path);
    dialogs.information(window(), "Запазено", "Шаблонът е запазен успешно.");
}

}  // namespace kvilo
