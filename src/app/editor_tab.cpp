#include "app/editor_tab.hpp"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <array>
#include <utility>

#include "app/dialogs.hpp"
#include "app/file_path.hpp"
#include "app/template_save.hpp"
#include "app/window_parts.hpp"
#include "app/window_style.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "template/validate.hpp"

namespace kvilo {

namespace {

struct EditorButton {
    const char* text;
    const char* name;
    void (EditorTab::*action)();
};

// The first four stand at the left in this order; the reset button stands alone at the right.
constexpr std::array LEFT_BUTTONS = {
    EditorButton{"Зареди JSON…", "btn_load", &EditorTab::load_template_file},
    EditorButton{"Запази JSON…", "btn_save", &EditorTab::save_template_file},
    EditorButton{"Валидирай", "btn_validate", &EditorTab::validate_editor},
    EditorButton{"Приложи шаблона", "btn_apply", &EditorTab::apply_editor},
};
constexpr EditorButton RESET_BUTTON{"Възстанови по подразбиране", "btn_reset",
                                    &EditorTab::reset_default};

constexpr const char* INSTRUCTIONS =
    "Редактирай JSON по-долу. Пази кавичките, запетаите и скобите. След промяна натисни "
    "„Валидирай“ и „Приложи шаблона“.";
constexpr int INSTRUCTIONS_WRAP = 820;

QString qt_text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

EditorTab::EditorTab(Json& template_, QLabel& status, Dialogs& dialogs, FileSystemOps files,
                     QWidget* parent)
    : QFrame(parent),
      template_(template_),
      status(status),
      dialogs(dialogs),
      files(std::move(files)) {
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
    editor = new QPlainTextEdit(text_frame);
    editor->setObjectName("editor");
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->verticalScrollBar()->setObjectName("yscroll");
    // JSON needs no tab characters, and Tab leaving the editor keeps every control in reach.
    editor->setTabChangesFocus(true);
    row_in(*text_frame)->addWidget(editor);
    column->addWidget(text_frame, 1);

    show_template_text(template_);
}

void EditorTab::build_buttons(QWidget& top_row) {
    auto* buttons = row_in(top_row);
    int space_before = 0;
    for (const auto& [text, name, action] : LEFT_BUTTONS) {
        auto* button = plain_button(text, name, &top_row);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addSpacing(space_before);
        buttons->addWidget(button);
        space_before = 8 + 8;
    }
    buttons->addSpacing(8);
    buttons->addStretch();
    auto* reset = plain_button(RESET_BUTTON.text, RESET_BUTTON.name, &top_row);
    connect(reset, &QPushButton::clicked, this, RESET_BUTTON.action);
    buttons->addWidget(reset);
}

Json EditorTab::parse_editor_json() const {
    // The raw text keeps non-breaking spaces and line separators inside JSON strings as typed;
    // only the paragraph breaks between lines become line breaks.
    QString text = editor->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return parse_editor_text(text.toStdString());
}

std::optional<Json> EditorTab::editor_json() {
    try {
        return parse_editor_json();
    } catch (const TemplateReadError& e) {
        dialogs.error(window(), "JSON грешка", QString("Не мога да прочета JSON:\n\n") + e.what());
        return std::nullopt;
    }
}

void EditorTab::show_template_text(const Json& value) {
    editor->setPlainText(qt_text(template_json_text(value)));
}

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
    template_ = std::move(*value);
    emit template_applied();
    status.setText("Шаблонът е приложен ✅");
    dialogs.information(window(), "Готово", "Шаблонът е приложен. Генерирането ще използва него.");
}

void EditorTab::reset_default() {
    template_ = DEFAULT_TEMPLATE();
    emit template_applied();
    show_template_text(template_);
    status.setText("Възстанових шаблона по подразбиране ✅");
}

void EditorTab::load_template_file() {
    const QString path = dialogs.open_file_name(
        window(), {"Зареди JSON шаблон", {}, {}, {"JSON files (*.json)", "All files (*.*)"}});
    if (path.isEmpty()) {
        return;
    }
    Json value;
    try {
        value = read_template_file(to_path(path));
    } catch (const TemplateReadError& e) {
        dialogs.error(window(), "Грешка", QString("Не мога да заредя файла:\n\n") + e.what());
        return;
    }
    show_template_text(value);
    status.setText(validate_template(value).ok
                       ? "Шаблонът е зареден (валиден) ✅ Натисни „Приложи шаблона“."
                       : "Шаблонът е зареден, но има проблеми ❗ Натисни „Валидирай“.");
}

void EditorTab::save_template_file() {
    const auto value = editor_json();
    if (!value) {
        return;
    }
    if (!validate_template(*value).ok &&
        !dialogs.ask_yes_no(window(), "Предупреждение",
                            "Шаблонът не минава валидиране.\nИскаш ли все пак да го запазиш?")) {
        return;
    }
    const QString path = dialogs.save_file_name(
        window(), {"Запази шаблон като…", "json", "kvilo_template.json", {"JSON files (*.json)"}});
    if (path.isEmpty()) {
        return;
    }
    try {
        save_template(to_path(path), *value, files);
    } catch (const TemplateSaveError& e) {
        dialogs.error(window(), "Грешка", QString("Не мога да запазя файла:\n\n") + e.what());
        return;
    }
    status.setText("Запазен шаблон: " + path);
    dialogs.information(window(), "Запазено", "Шаблонът е запазен успешно.");
}

}  // namespace kvilo
