#pragma once

#include <QString>
#include <QTabWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/tables/template_document.hpp"
#include "template/template.hpp"
#include "template/validate.hpp"

class QPlainTextEdit;

namespace kvilo {

class TablesView;

// The editor tab's two views of one template text: "JSON", the text itself, and "Таблици", its
// pools as tables. The text stays the one source: the tables are read from it when they are
// shown or it changes under them, and every table edit writes it anew in the template JSON text.
// Text that the tables never changed is left as the user wrote it.
class EditorViews : public QTabWidget {
    Q_OBJECT

  public:
    // `read_editor` reads the editor text into the tables with `take`, then calls its argument
    // with true; when the text is no JSON it shows the reader's fault and calls it with false.
    using ReadEditor = std::function<void(std::function<void(bool)>)>;
    // `write_editor` replaces a long editor text with the template JSON text of a value, which
    // stays unchanged meanwhile, then calls its argument.
    using WriteEditor = std::function<void(const Json&, std::function<void()>)>;

    EditorViews(QWidget& json_view, QPlainTextEdit& editor, ReadEditor read_editor,
                WriteEditor write_long_text, QWidget* parent = nullptr);
    ~EditorViews() override;

    static constexpr int JSON_VIEW = 0;
    static constexpr int TABLES_VIEW = 1;

    // The editor text as the tables hold it, when they hold the text as it stands.
    const TemplateDocument* current() const;

    // The editor text now stands for `value`, which validates as `checked` says; `canonical`
    // when the text is the template JSON text of `value`. Gives back the value the tables held.
    Json take(Json value, Validation checked, bool canonical);

    // While held, the tables leave the changing text alone; released, they read it if shown.
    void hold(bool held);

    // The dictionary the tables mark unknown words by.
    void set_dictionary(std::shared_ptr<const Dictionary> dictionary);

  private:
    void show_view(int index);
    void follow_editor();
    void write_editor(const Part& part);
    // Writes `part` of the value over its lines in the editor text; false when it cannot.
    bool write_part(const Part& part);
    void read_if_shown();

    QPlainTextEdit& editor;
    ReadEditor read_editor;
    WriteEditor write_long_text;
    TemplateDocument* document;
    // The tab of the tables, and the tables once they were first shown.
    QWidget* tables_page;
    TablesView* tables = nullptr;
    // Changes of the editor text so far, and how many there were when the tables last read or
    // wrote it.
    std::uint64_t text_changes = 0;
    std::uint64_t tables_changes = UINT64_MAX;
    // The text is the template JSON text of the tables' value.
    bool canonical = false;
    bool writing = false;
    bool held = false;
};

}  // namespace kvilo
