#include "app/generation_tab.hpp"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <array>
#include <exception>
#include <utility>

#include "app/dialogs.hpp"
#include "app/file_path.hpp"
#include "app/seed_text.hpp"
#include "app/window_parts.hpp"
#include "app/window_style.hpp"
#include "generator/errors.hpp"

namespace kvilo {

namespace {

struct LevelChoice {
    const char* text;
    const char* value;
};

constexpr std::array LEVELS = {LevelChoice{"Ниво 1", "1"}, LevelChoice{"Ниво 2", "2"},
                               LevelChoice{"И двете", "both"}};
constexpr int BOTH_LEVELS = 2;

constexpr int SEED_ENTRY_CHARS = 12;

constexpr const char* REFUSED_TEXT =
    "Не мога да запиша PDF файла.\n\nНай-честата причина е, че PDF-ът е отворен.\nЗатвори го и "
    "пробвай пак.";

// An entry as wide as `chars` digits of its font, as the seed entry is measured.
void set_width_in_chars(QLineEdit& entry, int chars) {
    constexpr int FRAME_AND_MARGINS = 8;
    entry.ensurePolished();
    entry.setFixedWidth(entry.fontMetrics().horizontalAdvance(QString(chars, u'0')) +
                        FRAME_AND_MARGINS);
}

}  // namespace

GenerationTab::GenerationTab(const Json& template_, QLabel& status, Dialogs& dialogs,
                             GeneratePdf generate_pdf, QWidget* parent)
    : QFrame(parent),
      template_(template_),
      status(status),
      dialogs(dialogs),
      generate_pdf(std::move(generate_pdf)) {
    setObjectName("tab_gen");
    set_named_style(*this, "Panel.TFrame");
    auto* column = column_in(*this, 12);
    column->addSpacing(8);
    column->addWidget(build_settings());
    column->addSpacing(8 + 10);
    column->addWidget(build_actions());
    column->addSpacing(10);
    column->addStretch();
}

QGroupBox* GenerationTab::build_settings() {
    auto* box = labelled_box("Настройки", "settings", this);
    auto* rows = column_in(*box, 12);
    QFrame* row1 = panel_frame("row1", box);
    QFrame* row2 = panel_frame("row2", box);
    rows->addSpacing(6);
    rows->addWidget(row1);
    rows->addSpacing(6 + 6);
    rows->addWidget(row2);
    rows->addSpacing(6);

    auto* levels = row_in(*row1);
    levels->addWidget(new QLabel("Ниво:", row1));
    level_var = new QButtonGroup(this);
    for (int id = 0; id < static_cast<int>(LEVELS.size()); ++id) {
        auto* radio = new QRadioButton(LEVELS[id].text, row1);
        radio->setObjectName(QString("level_") + LEVELS[id].value);
        level_var->addButton(radio, id);
        levels->addSpacing(id == 0 ? 10 : 10 + 10);
        levels->addWidget(radio);
    }
    level_var->button(BOTH_LEVELS)->setChecked(true);
    levels->addSpacing(10);
    levels->addStretch();

    auto* settings = row_in(*row2);
    key_var = new QCheckBox("Включи ключ (за учителя)", row2);
    key_var->setObjectName("key_check");
    key_var->setChecked(true);
    seed_var = new QLineEdit("42", row2);
    seed_var->setObjectName("seed_entry");
    set_width_in_chars(*seed_var, SEED_ENTRY_CHARS);
    settings->addWidget(key_var);
    settings->addSpacing(18);
    settings->addWidget(new QLabel("Seed:", row2));
    settings->addSpacing(6);
    settings->addWidget(seed_var);
    settings->addStretch();
    return box;
}

QGroupBox* GenerationTab::build_actions() {
    auto* act = labelled_box("Генериране", "act", this);

    auto* rows = column_in(*act, 12);
    QFrame* btnrow = panel_frame("btnrow", act);
    rows->addSpacing(4);
    rows->addWidget(btnrow);
    rows->addSpacing(4 + 10);
    rows->addWidget(&status, 0, Qt::AlignLeft);

    auto* buttons = row_in(*btnrow);
    auto* gen_btn = plain_button("Генерирай PDF (Save As…)", "gen_btn", btnrow);
    auto* help_btn = plain_button("Помощ", "help_btn", btnrow);
    buttons->addWidget(gen_btn);
    buttons->addSpacing(10);
    buttons->addWidget(help_btn);
    buttons->addSpacing(10);
    buttons->addStretch();
    connect(gen_btn, &QPushButton::clicked, this, &GenerationTab::generate);
    connect(help_btn, &QPushButton::clicked, this, &GenerationTab::help_requested);
    return act;
}

QString GenerationTab::level() const {
    return LEVELS[level_var->checkedId()].value;
}

void GenerationTab::generate() {
    const QString out_path = dialogs.save_file_name(
        window(),
        {"Запази PDF като…", "pdf", "kvilo_exercises_" + level() + ".pdf", {"PDF files (*.pdf)"}});
    if (out_path.isEmpty()) {
        return;
    }
    const std::int64_t seed = seed_from_text(seed_var->text());
    status.setText("Генерирам…");
    // The PDF is written on this thread and the window is busy until it is done; this one
    // repaint puts the text on screen first.
    status.repaint();
    const auto fail = [this](const QString& status_text, const QString& title,
                             const QString& text) {
        status.setText(status_text);
        dialogs.error(window(), title, text);
    };
    try {
        const BuiltPdf pdf = generate_pdf(to_path(out_path), template_, level().toStdString(),
                                          key_var->isChecked(), seed);
        QStringList warnings;
        for (const auto& warning : pdf.warnings) {
            warnings << QString::fromStdString(warning);
        }
        const QString done = QString("Готово ✅ (%1 стр.)").arg(pdf.pages);
        status.setText(warnings.isEmpty() ? done : done + " ⚠ " + warnings.join("; "));
        QString text = QString("PDF е генериран успешно!\n\nСтраници: %1\nФайл:\n%2")
                           .arg(QString::number(pdf.pages), out_path);
        if (!warnings.isEmpty()) {
            text += "\n\nНе се побира дори с шрифт 8 pt:\n" + warnings.join("\n");
        }
        dialogs.information(window(), "Готово", text);
    } catch (const OutputPermissionError&) {
        fail("Грешка: PDF файлът вероятно е отворен.", "PermissionError", REFUSED_TEXT);
    } catch (const FontNotFoundError& e) {
        fail("Грешка: липсва шрифт за кирилица.", "Липсва шрифт", e.what());
    } catch (const std::exception& e) {
        fail("Грешка при генериране.", "Грешка", QString("Нещо се обърка:\n\n") + e.what());
    }
}

}  // namespace kvilo
