#pragma once

#include <QFrame>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "app/generation/worksheet_output.hpp"
#include "template/template.hpp"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace kvilo {

class Dialogs;
class LivePreview;

// The tab "Генериране": the template, level, key and seed settings, the generate and help
// buttons, the window's status line, and the preview of the worksheet these make. It generates
// from the chosen built-in template or from the template applied in the editor, which it only
// reads.
class GenerationTab : public QFrame {
    Q_OBJECT

  public:
    GenerationTab(const Json& template_, QLabel& status, Dialogs& dialogs, WorksheetOutput output,
                  QWidget* parent = nullptr);

  signals:
    void help_requested();

  public slots:
    // Asks where to save, then writes the previewed PDF and reports the outcome.
    void generate();
    // Opens the print dialog, then sends the previewed pages to the chosen printer.
    void print();
    // The editor has applied a template: it is the one chosen now.
    void show_applied_template();
    // `path` is a template file of the teacher's: a PDF is never saved over it.
    void keep_input(const QString& path);

  private:
    QString level() const;
    // The built-in template chosen, or the applied one where the editor's is chosen.
    const Json& chosen_template() const;
    QWidget* build_template_row(QWidget& parent);
    void take_template_choice();
    // kvilo_exercises_{level}.pdf, or kvilo_klas_{level}.pdf for a class set.
    QString proposed_file_name() const;
    ClassSet class_set() const;
    WorksheetSettings settings() const;
    QWidget* build_controls();
    QGroupBox* build_settings();
    QWidget* build_class_set_row(QWidget& parent);
    QWidget* build_paper_row(QWidget& parent);
    // Opens the class list; a list that is refused keeps the one before.
    void edit_class_list();
    QGroupBox* build_actions();
    // Hands the saved PDF to the desktop; where no program takes it, says where it is.
    void open_pdf(const QString& path);
    // The page count, and after a generation the status line, tell what the preview shows now:
    // `worksheet`, or a failure.
    void follow_preview(const RecordedWorksheet* worksheet);
    // Runs `action`; a failure of generation ends it with a status text and an error box.
    void reporting_failures(const std::function<void()>& action);
    void fail(const QString& status_text, const QString& title, const QString& text);
    QGroupBox* build_preview();
    // The kept input that `out_path` is the same file as, or an empty text.
    QString input_at(const QString& out_path) const;

    const Json& template_;
    Json builtin_template;  // the chosen built-in template, parsed
    QLabel& status;
    Dialogs& dialogs;
    SavePdf save;
    LivePreview* preview = nullptr;

    QComboBox* template_var = nullptr;
    QButtonGroup* level_var = nullptr;
    QCheckBox* key_var = nullptr;
    QCheckBox* solved_var = nullptr;
    QCheckBox* crossword_numbers_var = nullptr;
    QCheckBox* classroom_var = nullptr;
    QLineEdit* seed_var = nullptr;
    QSpinBox* variants_var = nullptr;
    QLabel* names_count = nullptr;
    QCheckBox* compact_var = nullptr;
    QCheckBox* duplex_var = nullptr;
    QLabel* page_count = nullptr;
    QString class_list;                    // as the teacher typed it
    std::vector<std::string> class_names;  // one variant each, when there are any
    QString pdf_folder;                    // of the last PDF saved in this session
    QStringList inputs;                    // template files loaded or saved in this session
    int variants_before_names = 1;         // the count the teacher chose before the names
    bool reported = false;                 // the status line has told of a generation
};

}  // namespace kvilo
