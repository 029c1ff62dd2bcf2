#pragma once

#include <QString>
#include <QTabWidget>
#include <functional>
#include <optional>

#include "template/template.hpp"

class QPlainTextEdit;

namespace kvilo {

class TablesView;
class TemplateDocument;

// The editor tab's two views of one template text: "JSON", the text itself, and "Таблици", its
// pools as tables. The text stays the one source: the tables are read from it when they are
// shown or it changes under them, and every table edit writes it anew in the template JSON text.
// Text that the tables never changed is left as the user wrote it.
class EditorViews : public QTabWidget {
    Q_OBJECT

  public:
    // `read_editor` gives the editor text as JSON, or shows the reader's fault and gives nothing.
    EditorViews(QWidget& json_view, QPlainTextEdit& editor,
                std::function<std::optional<Json>()> read_editor, QWidget* parent = nullptr);
    ~EditorViews() override;

    static constexpr int JSON_VIEW = 0;
    static constexpr int TABLES_VIEW = 1;

  private:
    // Reads the tables from the editor text unless they already show it; false when the text is
    // no JSON.
    bool read_tables();
    void show_view(int index);
    void follow_editor();
    void write_editor();

    QPlainTextEdit& editor;
    std::function<std::optional<Json>()> read_editor;
    TemplateDocument* document;
    TablesView* tables;
    // The editor text the tables were last read from or wrote.
    std::optional<QString> tables_text;
    bool writing = false;
};

}  // namespace kvilo
