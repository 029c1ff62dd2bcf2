#include "app/tables/editor_views.hpp"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

#include "app/tables/tables_view.hpp"
#include "app/tables/template_document.hpp"
#include "template/template_text.hpp"

namespace kvilo {

EditorViews::EditorViews(QWidget& json_view, QPlainTextEdit& editor,
                         std::function<std::optional<Json>()> read_editor, QWidget* parent)
    : QTabWidget(parent),
      editor(editor),
      read_editor(std::move(read_editor)),
      document(new TemplateDocument(this)),
      tables(new TablesView(*document, this)) {
    setObjectName("editor_views");
    setDocumentMode(true);
    addTab(&json_view, "&JSON");
    addTab(tables, "Та&блици");
    connect(this, &QTabWidget::currentChanged, this, &EditorViews::show_view);
    connect(&editor, &QPlainTextEdit::textChanged, this, &EditorViews::follow_editor);
    connect(document, &TemplateDocument::edited, this, &EditorViews::write_editor);
}

EditorViews::~EditorViews() {
    // The tables work on the document to their end: they go first.
    delete tables;
}

bool EditorViews::read_tables() {
    const QString text = editor.document()->toRawText();
    if (tables_text == text) {
        return true;
    }
    auto value = read_editor();
    if (!value) {
        return false;
    }
    document->reset(std::move(*value));
    tables_text = text;
    return true;
}

void EditorViews::show_view(int index) {
    if (index == TABLES_VIEW && !read_tables()) {
        setCurrentIndex(JSON_VIEW);
    }
}

void EditorViews::follow_editor() {
    // Restoring the default or loading a file while the tables are shown changes the text
    // under them.
    if (!writing && currentIndex() == TABLES_VIEW && !read_tables()) {
        setCurrentIndex(JSON_VIEW);
    }
}

void EditorViews::write_editor() {
    writing = true;
    const int position = editor.textCursor().position();
    // Through the cursor, so that the editor's own undo can take the change back too.
    QTextCursor cursor(editor.document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(QString::fromStdString(template_json_text(document->json())));
    // The JSON view opens again about where the user left it.
    cursor.setPosition(std::min(position, editor.document()->characterCount() - 1));
    editor.setTextCursor(cursor);
    tables_text = editor.document()->toRawText();
    writing = false;
}

}  // namespace kvilo
