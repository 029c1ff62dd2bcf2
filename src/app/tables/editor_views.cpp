#include "app/tables/editor_views.hpp"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/tables/tables_view.hpp"
#include "template/template_text.hpp"

namespace kvilo {

namespace {

constexpr int INDENT = 2;
// A text this long is written anew at once; a longer one goes in by slices.
constexpr int WRITE_AT_ONCE_BELOW = 256 * 1024;

// The lines that `value` takes in the template JSON text.
std::size_t lines_of(const Json& value) {
    if (!value.is_structured() || value.empty()) {
        return 1;
    }
    std::size_t lines = 2;
    for (const auto& child : value) {
        lines += lines_of(child);
    }
    return lines;
}

// Where a part stands in the template JSON text of the whole value: its first line (from 0),
// what comes before it on that line, and whether a comma follows it.
struct PartLines {
    std::size_t line = 0;
    int indent = 0;
    QString prefix;
    bool comma = false;
};

std::optional<PartLines> part_lines(const Json& whole, const Part& part) {
    PartLines found;
    const Json* node = &whole;
    std::size_t depth = 0;
    // The steps of the part, from the top.
    std::vector<std::string> steps;
    for (Part rest = part; !rest.empty(); rest = rest.parent_pointer()) {
        steps.insert(steps.begin(), rest.back());
    }
    for (const std::string& step : steps) {
        ++depth;
        ++found.line;
        found.indent = static_cast<int>(depth) * INDENT;
        const QString indent(found.indent, u' ');
        const Json* child = nullptr;
        std::size_t before = 0;
        if (node->is_object()) {
            for (const auto& [key, value] : node->items()) {
                if (key == step) {
                    child = &value;
                    break;
                }
                found.line += lines_of(value);
                ++before;
            }
            found.prefix = indent + QString::fromStdString(Json(step).dump(-1, ' ', false)) + ": ";
        } else if (node->is_array()) {
            const std::size_t row = std::stoul(step);
            for (; before < row && before < node->size(); ++before) {
                found.line += lines_of((*node)[before]);
            }
            child = row < node->size() ? &(*node)[row] : nullptr;
            found.prefix = indent;
        }
        if (child == nullptr) {
            return std::nullopt;
        }
        found.comma = before + 1 < node->size();
        node = child;
    }
    return found;
}

// A closing bracket at the start of a line indented by `indent` characters.
bool closes_at(const QString& line, int indent) {
    return line.size() > indent && (line[indent] == u']' || line[indent] == u'}') &&
           line.left(indent).trimmed().isEmpty();
}

}  // namespace

EditorViews::EditorViews(QWidget& json_view, QPlainTextEdit& editor, ReadEditor read_editor,
                         WriteEditor write_long_text, QWidget* parent)
    : QTabWidget(parent),
      editor(editor),
      read_editor(std::move(read_editor)),
      write_long_text(std::move(write_long_text)),
      document(new TemplateDocument(this)),
      tables_page(new QWidget(this)) {
    setObjectName("editor_views");
    setDocumentMode(true);
    addTab(&json_view, "&JSON");
    tables_page->setObjectName("tables_page");
    addTab(tables_page, "Та&блици");
    // Ctrl+Tab moves between the window's tabs; the views have their Alt keys.
    setTabToolTip(JSON_VIEW, "Шаблонът като текст в JSON (Alt+J)");
    setTabToolTip(TABLES_VIEW, "Думите и изреченията ред по ред, без JSON (Alt+Б)");
    connect(this, &QTabWidget::currentChanged, this, &EditorViews::show_view);
    connect(&editor, &QPlainTextEdit::textChanged, this, &EditorViews::follow_editor);
    connect(document, &TemplateDocument::edited, this, &EditorViews::write_editor);
}

EditorViews::~EditorViews() {
    // The tables work on the document to their end: they go first.
    delete tables;
}

const TemplateDocument* EditorViews::current() const {
    return tables_changes == text_changes ? document : nullptr;
}

Json EditorViews::take(Json value, Validation checked, bool canonical_text) {
    Json held = document->reset(std::move(value), std::move(checked));
    canonical = canonical_text;
    tables_changes = text_changes;
    return held;
}

void EditorViews::set_dictionary(std::shared_ptr<const Dictionary> dictionary) {
    document->set_dictionary(std::move(dictionary));
}

void EditorViews::hold(bool hold_tables) {
    held = hold_tables;
    // Edits would change the text while it is read or put in.
    tables_page->setEnabled(!held);
    if (!held) {
        read_if_shown();
    }
}

void EditorViews::read_if_shown() {
    if (currentIndex() != TABLES_VIEW || current() != nullptr) {
        return;
    }
    // What the tables said of the template held for the text before; greyed while it is read,
    // they say nothing of it.
    tables->show_unread();
    read_editor([this](bool ok) {
        if (!ok) {
            setCurrentIndex(JSON_VIEW);
        }
    });
}

void EditorViews::show_view(int index) {
    if (index != TABLES_VIEW) {
        return;
    }
    // Some thirty tables take longer to build than the rest of the window: they are built when
    // first shown, not while the window opens.
    if (tables == nullptr) {
        tables = new TablesView(*document, tables_page);
        auto* fill = new QVBoxLayout(tables_page);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(tables);
        // On a page already shown, now: the layout would show it only once the loop turns.
        tables->show();
    }
    read_if_shown();
}

void EditorViews::follow_editor() {
    ++text_changes;
    // Restoring the default or loading a file while the tables are shown changes the text
    // under them.
    if (!writing && !held) {
        read_if_shown();
    }
}

void EditorViews::write_editor(const Part& part) {
    writing = true;
    if (!canonical && editor.document()->characterCount() >= WRITE_AT_ONCE_BELOW) {
        writing = false;
        write_long_text(document->json(), [this] {
            canonical = true;
            tables_changes = text_changes;
        });
        return;
    }
    if (!canonical || !write_part(part)) {
        const int position = editor.textCursor().position();
        // Through the cursor, so that the editor's own undo can take the change back too.
        QTextCursor cursor(editor.document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(QString::fromStdString(template_json_text(document->json())));
        // The JSON view opens again about where the user left it.
        cursor.setPosition(std::min(position, editor.document()->characterCount() - 1));
        editor.setTextCursor(cursor);
        canonical = true;
    }
    tables_changes = text_changes;
    writing = false;
}

bool EditorViews::write_part(const Part& part) {
    const Json& whole = document->json();
    if (part.empty() || !whole.contains(part)) {
        return false;
    }
    const auto where = part_lines(whole, part);
    if (!where) {
        return false;
    }
    QTextDocument& text = *editor.document();
    const QTextBlock first = text.findBlockByNumber(static_cast<int>(where->line));
    if (!first.isValid() || !first.text().startsWith(where->prefix)) {
        return false;
    }
    // The part's old lines: one, or down to the bracket that closes it.
    QTextBlock last = first;
    const QString opened = first.text();
    if (opened.endsWith(u'[') || opened.endsWith(u'{')) {
        do {
            last = last.next();
        } while (last.isValid() && !closes_at(last.text(), where->indent));
    }
    const QString suffix = where->comma ? "," : "";
    if (!last.isValid() || !last.text().endsWith(suffix)) {
        return false;
    }
    QString content = QString::fromStdString(template_json_text(whole.at(part)));
    content.replace(u'\n', "\n" + QString(where->indent, u' '));
    QTextCursor cursor(&text);
    cursor.setPosition(first.position() + static_cast<int>(where->prefix.size()));
    cursor.setPosition(last.position() + last.length() - 1 - static_cast<int>(suffix.size()),
                       QTextCursor::KeepAnchor);
    cursor.insertText(content);
    return true;
}

}  // namespace kvilo
