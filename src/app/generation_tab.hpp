#pragma once

#include <QFrame>

#include "app/worksheet_output.hpp"
#include "template/template.hpp"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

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
    WorksheetSettings settings() const;
    QWidget* build_controls();
    QGroupBox* build_settings();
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
};

}  // namespace kvilo
