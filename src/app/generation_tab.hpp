#pragma once

#include <QFrame>

#include <string>
#include <vector>

#include "app/worksheet_output.hpp"
#include "template/template.hpp"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace kvilo {

class Dialogs;
class LivePreview;

// The tab "Генериране": the level, key and seed settings, the generate and help buttons, the
// window's status line, and the preview of the worksheet these make. It generates from the
// applied template, which it only reads.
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
    // The applied template has changed.
    void refresh_preview();

  private:
    QString level() const;
    // kvilo_exercises_{level}.pdf, or kvilo_klas_{level}.pdf for a class set.
    QString proposed_file_name() const;
    ClassSet class_set() const;
    WorksheetSettings settings() const;
    QWidget* build_controls();
    QGroupBox* build_settings();
    QWidget* build_class_set_row(QWidget& parent);
    QWidget* build_paper_row(QWidget& parent);
    // Says how many pages, and sheets for printing on both sides, the shown document takes.
    void show_page_count(const WorksheetSettings& shown, const RenderedPdf& pdf);
    // Opens the class list; a list that is refused keeps the one before.
    void edit_class_list();
    QGroupBox* build_actions();
    QGroupBox* build_preview();

    const Json& template_;
    QLabel& status;
    Dialogs& dialogs;
    SavePdf save;
    LivePreview* preview = nullptr;

    QButtonGroup* level_var = nullptr;
    QCheckBox* key_var = nullptr;
    QLineEdit* seed_var = nullptr;
    QSpinBox* variants_var = nullptr;
    QLabel* names_count = nullptr;
    QCheckBox* compact_var = nullptr;
    QCheckBox* duplex_var = nullptr;
    QLabel* page_count = nullptr;
    QString class_list;                    // as the teacher typed it
    std::vector<std::string> class_names;  // one variant each, when there are any
    QString pdf_folder;                    // of the last PDF saved in this session
};

}  // namespace kvilo
