#pragma once

#include <QFrame>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "template/template.hpp"
#include "worksheet/build_pdf.hpp"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace kvilo {

class Dialogs;

// Writes the worksheet PDF and returns its page count and the places that did not fit: build_pdf
// in the program, a stand-in in tests.
using GeneratePdf =
    std::function<BuiltPdf(const std::filesystem::path& out_path, const Json& tpl,
                           const std::string& which_level, bool include_key, std::int64_t seed)>;

// The tab "Генериране": the level, key and seed settings, the generate and help buttons, and the
// window's status line. It generates from the applied template, which it only reads.
class GenerationTab : public QFrame {
    Q_OBJECT

  public:
    GenerationTab(const Json& template_, QLabel& status, Dialogs& dialogs, GeneratePdf generate_pdf,
                  QWidget* parent = nullptr);

  signals:
    void help_requested();

  public slots:
    // Asks where to save, then writes the PDF and reports the outcome.
    void generate();

  private:
    QString level() const;
    QGroupBox* build_settings();
    QGroupBox* build_actions();

    const Json& template_;
    QLabel& status;
    Dialogs& dialogs;
    GeneratePdf generate_pdf;

    QButtonGroup* level_var = nullptr;
    QCheckBox* key_var = nullptr;
    QLineEdit* seed_var = nullptr;
};

}  // namespace kvilo
