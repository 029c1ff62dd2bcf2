/*
 * Builds the template editing tab and carries the template between three places: the editor text,
 * JSON files and the applied template shared with the rest of the program. Validate, apply and
 * save start from editor_json(), which parses the text or shows its fault and yields nothing; load
 * and reset go the other way, through replace_editor_text(). The document's modified flag records
 * unsaved edits: filling, applying and saving clear it, and loading asks about it before the text
 * is replaced. A text change clears the status row, so report() has to come after the new text is
 * in.
 */
#include "app/editor_tab.hpp"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextDocument>
#include <array>
#include <string>
#include <utility>

#include "app/code_editor.hpp"
#include "app/dialogs.hpp"
#include "app/file_path.hpp"
#include "app/find_bar.hpp"
#include "app/monospace_font.hpp"
#include "app/tables/editor_views.hpp"
#include "app/template_save.hpp"
#include "app/window_parts.hpp"
#include "app/window_style.hpp"
#include "template/default_template.hpp"
#include "template/unicode_text.hpp"
#include "template/validate.hpp"

namespace kvilo {

namespace {

// A button's label, its name and the slot it runs. The slot is a member pointer, so one loop can
// connect the whole row.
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
constexpr EditorButton RESET_BUTTON{"Възстанови по подразбир&ане", "btn_reset",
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
// Greatest width of the instructions in pixels; longer text wraps inside it.
constexpr int INSTRUCTIONS_WRAP = 820;

constexpr const char* EDITOR_FONT = "Consolas";
// In pixels, not points: monospace_font() passes it to setPixelSize().
constexpr int EDITOR_FONT_SIZE = 10;

const QStringList TEMPLATE_FILES{"JSON files (*.json)"};

QString qt_text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

// `template_` is kept as a reference and written to by apply and reset, so the caller's object
// must outlive the tab. The same holds for `dialogs`, while `files` is the tab's own copy.
EditorTab::EditorTab(Json& template_, Dialogs& dialogs, FileSystemOps files, QWidget* parent)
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
    // The views get the editor's JSON through this callback. When the text does not parse,
    // editor_json() has already shown the fault, and the callback returns nullopt.
    const auto read_editor = [this] { return editor_json(); };
    auto* views = new EditorViews(*text_frame, *editor, read_editor, this);
    column->addWidget(views, 1);
    connect(views, &QTabWidget::currentChanged, instructions, [instructions](int view) {
        instructions->setText(view == EditorViews::TABLES_VIEW ? TABLES_INSTRUCTIONS
                                                               : INSTRUCTIONS);
    });

    find_bar = new FindBar(*editor, this);
    find_bar->hide();
    column->addWidget(find_bar);
    // Comes after the editor is made, because the row reads its cursor place at once, and before
    // the textChanged connection below, which needs `ed_status`.
    column->addWidget(build_status_row());

    // The first text is no step of its own: Ctrl+Z does not empty the editor.
    editor->setPlainText(qt_text(template_json_text(template_)));
    // What the status row reported holds no longer once the text changes (also by Ctrl+Z).
    connect(editor, &QPlainTextEdit::textChanged, ed_status, &QLabel::clear);

    // On this tab Ctrl+S and Ctrl+O work on template files.
    const auto on_this_tab = [this](QKeySequence keys, void (EditorTab::*action)()) {
        // The keys work while the focus is in this tab or a widget inside it, so they can mean
        // something else on other tabs.
        new QShortcut(keys, this, this, action, Qt::WidgetWithChildrenShortcut);
    };
    on_this_tab(QKeySequence::Save, &EditorTab::save_template_file);
    on_this_tab(QKeySequence::Open, &EditorTab::load_template_file);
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
    // Without this first call the label would stay empty until the cursor place changes.
    show_place();
    return row;
}

void EditorTab::build_buttons(QWidget& top_row) {
    auto* buttons = row_in(top_row);
    // The gap goes in front of each button, so the first stands flush left and the next three
    // follow 16 pixels after their neighbour.
    int space_before = 0;
    for (const auto& [text, name, action] : LEFT_BUTTONS) {
        auto* button = plain_button(text, name, &top_row);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addSpacing(space_before);
        buttons->addWidget(button);
        space_before = 8 + 8;
    }
    buttons->addSpacing(8);
    // The stretch takes up the spare width and pushes the reset button to the right edge; the
    // fixed 8 pixels before it remain when the window is narrow.
    buttons->addStretch();
    auto* reset = plain_button(RESET_BUTTON.text, RESET_BUTTON.name, &top_row);
    connect(reset, &QPushButton::clicked, this, RESET_BUTTON.action);
    buttons->addWidget(reset);
}

Json EditorTab::parse_editor_json() const {
    // The raw text keeps non-breaking spaces and line separators inside JSON strings as typed;
    // only the paragraph breaks between lines become line breaks.
    QString text = editor->document()->toRawText();
    // Each editor line ends up as one line of the parsed text, which lets go_to_fault() use the
    // reader's line number as it is.
    text.replace(QChar::ParagraphSeparator, u'\n');
    return parse_editor_text(text.toStdString());
}

bool EditorTab::has_unsaved_edits() const {
    return editor->document()->isModified();
}

bool EditorTab::may_drop_edits(const QString& question) {
    if (!has_unsaved_edits()) {
        return true;
    }
    // Only Discard, or a save that cleared the modified flag, lets the caller go on. Closing the
    // question with Cancel counts as a refusal.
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

// An empty result means that the user has already seen the error, so callers just return without a
// message of their own. The cursor is moved before the box opens.
std::optional<Json> EditorTab::editor_json() {
    try {
        return parse_editor_json();
    } catch (const TemplateReadError& e) {
        go_to_fault(e);
        dialogs.error(window(), "JSON грешка", QString("Не мога да прочета JSON:\n\n") + e.what());
        return std::nullopt;
    }
}

void EditorTab::go_to_fault(const TemplateReadError& e) {
    // Some faults carry no place; the cursor and the focus then stay where they are.
    if (e.where()) {
        editor->go_to({static_cast<int>(e.where()->line), static_cast<int>(e.where()->column)});
        editor->setFocus(Qt::OtherFocusReason);
    }
}

void EditorTab::replace_editor_text(const QString& text) {
    editor->replace_text(text);
    // Putting the text in marks the document as modified. Clearing the flag afterwards makes a
    // freshly loaded or default text count as having no edits.
    editor->document()->setModified(false);
    // The keyboard goes to the new text, so that Ctrl+Z at once takes the step back.
    editor->setFocus(Qt::OtherFocusReason);
}

void EditorTab::report(const QString& text) {
    ed_status->setText(text);
}

void EditorTab::open_find_bar() {
    find_bar->open();
}

// Checks the text as it stands now and changes neither the applied template nor the modified flag.
void EditorTab::validate_editor() {
    const auto value = editor_json();
    if (!value) {
        return;
    }
    const auto [ok, msg] = validate_template(*value);
    if (ok) {
        dialogs.information(window(), "Валидиране", qt_text(msg));
    } else {
        dialogs.error(window(), "Валидиране", qt_text(msg));
    }
}

// The applied template is replaced only after the text has both parsed and validated; on either
// failure the old one stays in use and the edits stay marked as unsaved.
void EditorTab::apply_editor() {
    auto value = editor_json();
    if (!value) {
        return;
    }
    const auto [ok, msg] = validate_template(*value);
    if (!ok) {
        dialogs.error(window(), "Невалиден шаблон", qt_text(msg));
        return;
    }
    // Must come before template_applied() is emitted, so that receivers reading the shared
    // template find the new one.
    template_ = std::move(*value);
    editor->document()->setModified(false);
    emit template_applied();
    report("Шаблонът е приложен ✅");
    dialogs.information(window(), "Готово", "Шаблонът е приложен. Генерирането ще използва него.");
}

// Unlike loading, this changes the applied template at once and asks nothing about edits; the
// earlier text can be brought back with Ctrl+Z, but that does not bring back the earlier applied
// template.
void EditorTab::reset_default() {
    template_ = DEFAULT_TEMPLATE();
    emit template_applied();
    replace_editor_text(qt_text(template_json_text(template_)));
    report("Възстанових шаблона по подразбиране ✅");
}

// Loading fills only the editor. The applied template stays as it was until apply_editor() runs,
// which is why the status text tells the user to press that button.
void EditorTab::load_template_file() {
    if (!may_drop_edits(LOAD_QUESTION)) {
        return;
    }
    const FileRequest request{.title = "Зареди JSON шаблон",
                              .filters = TEMPLATE_FILES + QStringList{"All files (*.*)"},
                              .folder = template_folder};
    const QString path = dialogs.open_file_name(window(), request);
    if (path.isEmpty()) {
        return;
    }
    // Remembered before the file is read, so the next dialog starts in this folder even when the
    // read fails.
    template_folder = folder_of(path);
    // Declared outside the try block because the handler needs the bytes to show a file that was
    // read but did not parse.
    std::string bytes;
    Json value;
    try {
        bytes = read_template_bytes(to_path(path));
        value = parse_template_text(bytes);
    } catch (const TemplateReadError& e) {
        // A text file with a fault in its JSON goes into the editor, to be mended there.
        if (e.where() && !first_invalid_utf8(bytes)) {
            // The file's own text goes in, since there is no parsed value to write out, and so the
            // fault's line and column fit what the editor shows. Bytes that are not valid UTF-8
            // are kept out, because the conversion to QString would replace them with other
            // characters.
            replace_editor_text(qt_text(bytes));
            go_to_fault(e);
        }
        dialogs.error(window(), "Грешка", QString("Не мога да заредя файла:\n\n") + e.what());
        return;
    }
    replace_editor_text(qt_text(template_json_text(value)));
    // A template that parses but does not validate is still loaded; only the wording of the status
    // differs.
    report(validate_template(value).ok
               ? "Шаблонът е зареден (валиден) ✅ Натисни „Приложи шаблона“."
               : "Шаблонът е зареден, но има проблеми ❗ Натисни „Валидирай“.");
}

// Saves what the editor holds, not the applied template. Each early return leaves the modified
// flag set, and may_drop_edits() relies on that to tell a finished save from a cancelled or failed
// one.
void EditorTab::save_template_file() {
    const auto value = editor_json();
    if (!value) {
        return;
    }
    // The question appears only for a template that fails validation; text that is not JSON at all
    // never gets this far.
    if (!validate_template(*value).ok &&
        !dialogs.ask_yes_no(window(), "Предупреждение",
                            "Шаблонът не минава валидиране.\nИскаш ли все пак да го запазиш?")) {
        return;
    }
    const QString path = dialogs.save_file_name(
        window(),
        {"Запази шаблон като…", "json", "kvilo_template.json", TEMPLATE_FILES, template_folder});
    if (path.isEmpty()) {
        return;
    }
    template_folder = folder_of(path);
    try {
        save_template(to_path(path), *value, files);
    } catch (const TemplateSaveError& e) {
        dialogs.error(window(), "Грешка", QString("Не мога да запазя файла:\n\n") + e.what());
        return;
    }
    // Reached only once the file is written. Saving does not apply the template, though the flag
    // is cleared just as it is by applying.
    editor->document()->setModified(false);
    report("Запазен шаблон: " + path);
    dialogs.information(window(), "Запазено", "Шаблонът е запазен успешно.");
}

}  // namespace kvilo
