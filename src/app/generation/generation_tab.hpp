#pragma once

#include <QFrame>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "app/generation/worksheet_output.hpp"
#include "app/window/background_work.hpp"
#include "template/template.hpp"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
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
    // `template_` is the applied template, which the editor replaces on apply and reset.
    GenerationTab(const std::shared_ptr<const Json>& template_, QLabel& status, Dialogs& dialogs,
                  WorksheetOutput output, QWidget* parent = nullptr);
    // Stops a save or a print under way.
    ~GenerationTab() override;

    // Narrows the margins around the settings and the preview, for a short window.
    void set_compact(bool compact);

    // What the tab is writing now, as a question before closing names it: "Записът на PDF
    // файла", "Печатът", or an empty text.
    QString unfinished_output() const;
    // Stops it: nothing is saved, and nothing more is printed.
    void stop_output();
    // Gives the keyboard to the button that saves the PDF, so that the tab's keys work at once.
    void take_focus();

  signals:
    void help_requested();
    // "Приложи" beside the line that tells of a template in the editor not applied.
    void apply_requested();

  public slots:
    // Asks where to save, then writes the PDF of the current settings on a thread of its own
    // and reports the outcome.
    void generate();
    // Opens the print dialog, then sends the pages of the current settings to the chosen
    // printer, on a thread of its own.
    void print();
    // The editor has applied a template: it is the one chosen now.
    void show_applied_template();
    // `path` is a template file of the teacher's: a PDF is never saved over it.
    void keep_input(const QString& path);
    // Shows or hides the line that the editor holds a template other than the applied one.
    void show_unapplied(bool unapplied);

  private:
    // A file the teacher gave: a PDF is never saved over it.
    struct Input {
        QString path;
        const char* what;  // "самият шаблон", "самият списък на класа"
    };

    QString level() const;
    // The built-in template chosen, or the applied one where the editor's is chosen.
    std::shared_ptr<const Json> chosen_template() const;
    QWidget* build_template_row(QWidget& parent);
    void take_template_choice();
    // kvilo_exercises_{level}.pdf, or kvilo_klas_{level}.pdf for a class set.
    QString proposed_file_name() const;
    ClassSet class_set() const;
    WorksheetSettings settings() const;
    QWidget* build_controls();
    QWidget* build_unapplied_row(QWidget& parent);
    QGroupBox* build_settings();
    QWidget* build_class_set_row(QWidget& parent);
    QWidget* build_paper_row(QWidget& parent);
    // Opens the class list; a list that is refused keeps the one before.
    void edit_class_list();
    QGroupBox* build_actions();
    // "Печатай:" and what to print of the settings' pages.
    QWidget* build_print_choice_row(QWidget& parent);
    // Hands the saved PDF to the desktop; where no program takes it, says where it is.
    void open_pdf(const QString& path);
    // "Подготвям…" until the preview of the new settings is shown.
    void follow_preparing();
    // The page count, and after a generation the status line, tell what the preview shows now:
    // a document of `pages` pages, or a failure.
    void follow_preview(std::optional<int> pages);
    // Reports the outcome of the save into `out_path`.
    void saved(const QString& out_path, Outcome<BuiltPdf>& outcome);
    // Prints the current settings' pages, `pages` of them.
    void print_pages(int pages);
    // Starts writing on a thread of its own: the save and print buttons wait meanwhile.
    template <class Result>
    void start_output(const QString& what, std::function<Result(std::stop_token)> work,
                      std::function<void(Outcome<Result>&)> done);
    // Runs `action`; a failure of generation ends it with a status text and an error box.
    void reporting_failures(const std::function<void()>& action);
    void fail(const QString& status_text, const QString& title, const QString& text);
    QGroupBox* build_preview();
    // The kept input that `out_path` is the same file as, or nothing.
    std::optional<Input> input_at(const QString& out_path) const;
    void keep(const QString& path, const char* what);

    const std::shared_ptr<const Json>& template_;
    std::shared_ptr<const Json> builtin_template;  // the chosen built-in template, parsed
    QLabel& status;
    Dialogs& dialogs;
    SavePdf save;
    PrintPages print_on;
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
    QWidget* unapplied_row = nullptr;
    QPushButton* gen_btn = nullptr;
    QPushButton* print_btn = nullptr;
    QComboBox* print_choice_var = nullptr;
    QString class_list;                    // as the teacher typed it
    std::vector<std::string> class_names;  // one variant each, when there are any
    QString pdf_folder;                    // of the last PDF saved in this session
    QString last_pdf;                      // the last PDF saved in this session
    std::vector<Input> inputs;             // files read or saved in this session
    int variants_before_names = 1;         // the count the teacher chose before the names
    bool reported = false;                 // the status line has told of a generation
    // The settings of the generation the status line tells of, while it does.
    std::optional<WorksheetSettings> told_of;
    bool print_when_shown = false;  // print once the preview of the settings is made
    QString output_under_way;       // what is being written, or an empty text
    std::unique_ptr<std::stop_source> output_stop;
    BackgroundWork background{*this};
};

}  // namespace kvilo
