/*
 * Builds the inputs of the tab, gathers their values into one settings value, and drives both a
 * live preview and the saving of a PDF from it. The constructor makes the inputs first and
 * connects them to the preview afterwards, since the build methods fill the widget pointers which
 * those connections use. A changed input refreshes the preview, which reads the inputs back
 * through settings(); the document it then shows supplies the page count. Saving takes its bytes
 * from the same preview instead of rendering by a path of its own.
 */
#include "app/generation_tab.hpp"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <array>
#include <exception>
#include <utility>

#include "app/dialogs.hpp"
#include "app/file_path.hpp"
#include "app/live_preview.hpp"
#include "app/preview_pane.hpp"
#include "app/seed_text.hpp"
#include "app/window_parts.hpp"
#include "app/window_style.hpp"
#include "generator/errors.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo {

namespace {

// `text` labels the radio button; `value` goes into the settings, the button's object name and the
// proposed file name.
struct LevelChoice {
    const char* text;
    const char* value;
};

// The position in this array is the button's id in level_var, so level() can index it with the
// checked id. Reordering the entries means changing BOTH_LEVELS too.
constexpr std::array LEVELS = {LevelChoice{"Ниво 1", "1"}, LevelChoice{"Ниво 2", "2"},
                               LevelChoice{"И двете", "both"}};
constexpr int BOTH_LEVELS = 2;

constexpr int SEED_ENTRY_CHARS = 12;
constexpr int PREVIEW_GAP = 12;

// The 42 is written out in this text, while the fallback itself is DEFAULT_SEED in seed_from_text,
// so the two have to be changed together.
constexpr const char* SEED_TIP =
    "Числото, от което зависи изборът на думи и изречения: едно и също число дава едни и същи "
    "листове, друго число дава нови. Празно поле или нещо, което не е цяло число, означава 42.";

constexpr const char* VARIANTS_TIP =
    "Комплект за клас: всеки ученик получава свой вариант (seed, seed + 1, …) в един файл за "
    "печат, а ключовете за учителя са накрая. С 1 вариант и без имена се прави един лист.";

constexpr const char* COMPACT_TIP =
    "Задачите на едно ниво се печатат една под друга, докато се побират на листа, вместо всяка "
    "на отделна страница. Всяка задача изглежда точно както на своята страница.";

constexpr const char* DUPLEX_TIP =
    "За принтер, който печата от двете страни: листовете на всеки ученик и ключът започват на "
    "нечетна страница (при нужда се добавя празна), така че двама ученици никога не са на един "
    "лист.";

constexpr const char* REFUSED_TEXT =
    "Не мога да запиша PDF файла.\n\nНай-честата причина е, че PDF-ът е отворен.\nЗатвори го и "
    "пробвай пак.";

// An entry as wide as `chars` digits of its font, as the seed entry is measured.
void set_width_in_chars(QLineEdit& entry, int chars) {
    // Pixels added to the text width for what surrounds it in the entry.
    constexpr int FRAME_AND_MARGINS = 8;
    // Applies the style before measuring; otherwise the metrics could be those of a font the entry
    // does not end up with.
    entry.ensurePolished();
    entry.setFixedWidth(entry.fontMetrics().horizontalAdvance(QString(chars, u'0')) +
                        FRAME_AND_MARGINS);
}

// Tab stops at the chosen button of `group` only; the arrow keys move between its buttons.
void tab_stops_at_the_checked(QButtonGroup& group) {
    // Goes over the whole group on each toggle, so the button that lost the check also gives up
    // its tab stop. ClickFocus still lets the mouse focus an unchecked button.
    const auto follow_the_check = [&group] {
        for (QAbstractButton* button : group.buttons()) {
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    QObject::connect(&group, &QButtonGroup::buttonToggled, &group, follow_the_check);
    // The signal reports later changes only, so the state at the time of the call is applied here.
    follow_the_check();
}

// "17 страници", "Клас от 25: 200 страници (100 листа при двустранен печат)".
QString print_count_text(int pages, int pupils, bool duplex) {
    QString text = pages == 1 ? QString("1 страница") : QString("%1 страници").arg(pages);
    if (pupils > 1) {
        text = QString("Клас от %1: ").arg(pupils) + text;
    }
    if (duplex) {
        // Rounds up, as an odd last page still takes a sheet: 17 pages give (17 + 1) / 2 = 9
        // sheets, and 200 give 201 / 2 = 100.
        const int sheets = (pages + 1) / 2;
        text += sheets == 1 ? QString(" (1 лист при двустранен печат)")
                            : QString(" (%1 листа при двустранен печат)").arg(sheets);
    }
    return text;
}

}  // namespace

// `output` is taken apart: its save function is kept for generate(), and its render function is
// moved into the preview in the body. The template, status label and dialogs are held by
// reference, so they must outlive their use here.
GenerationTab::GenerationTab(const Json& template_, QLabel& status, Dialogs& dialogs,
                             WorksheetOutput output, QWidget* parent)
    : QFrame(parent),
      template_(template_),
      status(status),
      dialogs(dialogs),
      save(std::move(output.save)) {
    setObjectName("tab_gen");
    set_named_style(*this, "Panel.TFrame");
    auto* sides = row_in(*this);
    sides->setContentsMargins(12, 12, 12, 12);
    // Creates the inputs and the page_count label, which are null until then; the connections
    // below rely on them.
    sides->addWidget(build_controls());
    sides->addSpacing(PREVIEW_GAP);
    QGroupBox* preview_box = labelled_box("Преглед", "preview_box", this);
    sides->addWidget(preview_box, 1);

    auto* pane = new PreviewPane(preview_box);
    column_in(*preview_box, 12)->addWidget(pane);
    pane->add_page_keys(*this);
    // The preview gets a callback rather than a settings value, so it can read the inputs as they
    // stand whenever it renders.
    preview = new LivePreview(
        std::move(output.render), [this] { return settings(); }, *pane);
    // A change of level toggles two buttons, one off and one on. Reacting to the checked one alone
    // gives one refresh instead of two.
    connect(level_var, &QButtonGroup::idToggled, preview, [this](int, bool checked) {
        if (checked) {
            preview->refresh();
        }
    });
    connect(key_var, &QCheckBox::toggled, preview, &LivePreview::refresh);
    // Typing sends a signal for each keystroke, so the seed and the number of variants wait for a
    // pause, while a single click on a check box refreshes at once.
    connect(seed_var, &QLineEdit::textChanged, preview, &LivePreview::refresh_after_pause);
    connect(variants_var, &QSpinBox::valueChanged, preview, &LivePreview::refresh_after_pause);
    connect(compact_var, &QCheckBox::toggled, preview, &LivePreview::refresh);
    connect(duplex_var, &QCheckBox::toggled, preview, &LivePreview::refresh);
    connect(preview, &LivePreview::document_shown, this, &GenerationTab::show_page_count);
    // Without this the count of an earlier document would stay beside a failure message.
    connect(preview, &LivePreview::failure_shown, page_count, &QLabel::clear);
}

QWidget* GenerationTab::build_controls() {
    QFrame* controls = panel_frame("gen_controls", this);
    auto* column = column_in(*controls, 0);
    column->addSpacing(8);
    column->addWidget(build_settings());
    column->addSpacing(8 + 10);
    column->addWidget(build_actions());
    column->addSpacing(10);
    column->addStretch();
    return controls;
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

    auto* levels = row_in(*row1);
    levels->addWidget(new QLabel("Ниво:", row1));
    level_var = new QButtonGroup(this);
    // The loop index serves as the button id, which ties each button to its entry in LEVELS.
    for (int id = 0; id < static_cast<int>(LEVELS.size()); ++id) {
        auto* radio = new QRadioButton(LEVELS[id].text, row1);
        radio->setObjectName(QString("level_") + LEVELS[id].value);
        level_var->addButton(radio, id);
        levels->addSpacing(id == 0 ? 10 : 10 + 10);
        levels->addWidget(radio);
    }
    // The group is exclusive by default, so once a button is checked one stays checked, and
    // level() can rely on a valid id. This runs before the preview exists and is connected, so it
    // starts no refresh.
    level_var->button(BOTH_LEVELS)->setChecked(true);
    tab_stops_at_the_checked(*level_var);
    levels->addSpacing(10);
    levels->addStretch();

    auto* settings = row_in(*row2);
    key_var = new QCheckBox("Включи ключ (за учителя)", row2);
    key_var->setObjectName("key_check");
    key_var->setChecked(true);
    seed_var = new QLineEdit("42", row2);
    seed_var->setObjectName("seed_entry");
    set_width_in_chars(*seed_var, SEED_ENTRY_CHARS);
    seed_var->setToolTip(SEED_TIP);
    // Enter in the seed entry does the same as the generate button.
    connect(seed_var, &QLineEdit::returnPressed, this, &GenerationTab::generate);
    settings->addWidget(key_var);
    settings->addSpacing(18);
    settings->addWidget(new QLabel("Seed:", row2));
    settings->addSpacing(6);
    settings->addWidget(seed_var);
    settings->addStretch();
    // Made last, so that Tab reaches it after the seed.
    rows->addSpacing(6 + 6);
    rows->addWidget(build_class_set_row(*box));
    rows->addSpacing(6 + 6);
    rows->addWidget(build_paper_row(*box));
    rows->addSpacing(6);
    return box;
}

// Called after the class set row is built, so that Tab, which follows the order of creation by
// default, reaches these boxes last of the settings.
QWidget* GenerationTab::build_paper_row(QWidget& parent) {
    QFrame* row4 = panel_frame("row4", &parent);
    auto* paper = row_in(*row4);
    compact_var = new QCheckBox("Пести хартия", row4);
    compact_var->setObjectName("compact_check");
    compact_var->setToolTip(COMPACT_TIP);
    duplex_var = new QCheckBox("За двустранен печат", row4);
    duplex_var->setObjectName("duplex_check");
    duplex_var->setToolTip(DUPLEX_TIP);
    paper->addWidget(compact_var);
    paper->addSpacing(18);
    paper->addWidget(duplex_var);
    paper->addStretch();
    return row4;
}

QWidget* GenerationTab::build_class_set_row(QWidget& parent) {
    QFrame* row3 = panel_frame("row3", &parent);
    auto* set = row_in(*row3);
    auto* variants_label = new QLabel("Брой варианти:", row3);
    variants_var = new QSpinBox(row3);
    variants_var->setObjectName("variants_spin");
    // The lower bound of 1 means that a set without names still has one variant, which is the
    // single worksheet.
    variants_var->setRange(1, MAX_VARIANTS);
    variants_var->setValue(1);
    variants_var->setToolTip(VARIANTS_TIP);
    variants_label->setBuddy(variants_var);
    auto* names_btn = plain_button("Имена…", "names_btn", row3);
    // Stays empty until a list with names is accepted in edit_class_list().
    names_count = new QLabel(row3);
    names_count->setObjectName("names_count");
    connect(names_btn, &QPushButton::clicked, this, &GenerationTab::edit_class_list);
    set->addWidget(variants_label);
    set->addSpacing(6);
    set->addWidget(variants_var);
    set->addSpacing(18);
    set->addWidget(names_btn);
    set->addSpacing(10);
    set->addWidget(names_count);
    set->addStretch();
    return row3;
}

// class_list holds the typed text and class_names the names parsed from it; they change together,
// after the parse has succeeded. The typed text is what the dialog opens with next time.
void GenerationTab::edit_class_list() {
    const std::optional<QString> typed = dialogs.edit_class_list(window(), class_list);
    // No value means the dialog was cancelled. An empty text is a value and goes on to the parser
    // like any other.
    if (!typed) {
        return;
    }
    try {
        // If the parser throws, the assignment does not take place, so class_names keeps the
        // earlier list and still matches class_list.
        class_names = parse_class_list(typed->toStdString());
    } catch (const GenerationError& e) {
        dialogs.error(window(), "Списък на класа", e.what());
        return;
    }
    class_list = *typed;
    const bool named = !class_names.empty();
    names_count->setText(named ? QString("%1 имена").arg(class_names.size()) : QString());
    // With names, the class list says how many variants there are.
    variants_var->setEnabled(!named);
    if (named) {
        // Setting the number would otherwise start a delayed refresh through valueChanged, on top
        // of the immediate one below.
        const QSignalBlocker quiet(variants_var);
        variants_var->setValue(static_cast<int>(class_names.size()));
    }
    // Needed even when the number of variants is unchanged, since the names themselves are part of
    // the settings.
    preview->refresh();
}

QGroupBox* GenerationTab::build_actions() {
    auto* act = labelled_box("Генериране", "act", this);

    auto* rows = column_in(*act, 12);
    QFrame* btnrow = panel_frame("btnrow", act);
    rows->addSpacing(4);
    rows->addWidget(btnrow);
    // What the settings will print, before anything is saved.
    page_count = new QLabel(act);
    page_count->setObjectName("page_count");
    rows->addSpacing(4 + 10);
    rows->addWidget(page_count, 0, Qt::AlignLeft);
    rows->addSpacing(10);
    // The label comes from the caller; adding it to this layout makes the box its Qt parent.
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

// The names go along with the number of variants, so the preview, the proposed file name and the
// saved PDF work from the same set.
ClassSet GenerationTab::class_set() const {
    return {variants_var->value(), class_names};
}

QString GenerationTab::proposed_file_name() const {
    // With both levels chosen, a single worksheet is proposed as kvilo_exercises_both.pdf and a
    // class set as kvilo_klas_both.pdf.
    return (class_set().is_single() ? "kvilo_exercises_" : "kvilo_klas_") + level() + ".pdf";
}

QString GenerationTab::level() const {
    return LEVELS[level_var->checkedId()].value;
}

// Reads the widgets afresh on each call. The values are matched by position, and the last two are
// both bool, so swapping them would compile without complaint.
WorksheetSettings GenerationTab::settings() const {
    return {template_,
            level().toStdString(),
            key_var->isChecked(),
            seed_from_text(seed_var->text()),
            class_set(),
            {compact_var->isChecked(), duplex_var->isChecked()}};
}

// Uses the settings the shown document was made from, not the inputs, which may have changed
// since; the text therefore describes the pages on screen.
void GenerationTab::show_page_count(const WorksheetSettings& shown, const RenderedPdf& pdf) {
    page_count->setText(print_count_text(pdf.pages, shown.set.size(), shown.options.duplex));
}

void GenerationTab::refresh_preview() {
    // The template is held by reference, so settings() already sees its new content and a refresh
    // is enough.
    preview->refresh();
}

void GenerationTab::generate() {
    const QString out_path = dialogs.save_file_name(
        window(),
        {"Запази PDF като…", "pdf", proposed_file_name(), {"PDF files (*.pdf)"}, pdf_folder});
    // An empty path means the dialog was cancelled; the status line and the remembered folder stay
    // as they were.
    if (out_path.isEmpty()) {
        return;
    }
    // Remembered before the save is tried, so after a failure the next attempt opens in the same
    // folder.
    pdf_folder = folder_of(out_path);
    status.setText("Генерирам…");
    // The PDF is written on this thread and the window is busy until it is done; this one
    // repaint puts the text on screen first.
    status.repaint();
    // Sets the status line before the error box opens, so the window behind the box no longer says
    // that work is going on.
    const auto fail = [this](const QString& status_text, const QString& title,
                             const QString& text) {
        status.setText(status_text);
        dialogs.error(window(), title, text);
    };
    try {
        // What the preview shows is what is saved: the same bytes, made once.
        const RenderedPdf& pdf = preview->current_document();
        // A failed save throws, which skips the success report below and goes to one of the
        // handlers.
        save(to_path(out_path), pdf.bytes);
        // Copied: while the box is open the preview may move on to new settings.
        const int pages = pdf.pages;
        QStringList warnings;
        // The warnings are turned into Qt strings now, for the same reason as the page count: the
        // status line and the box use these copies, not the preview's document.
        for (const auto& warning : pdf.warnings) {
            warnings << QString::fromStdString(warning);
        }
        const QString done = QString("Готово ✅ (%1 стр.)").arg(pages);
        status.setText(warnings.isEmpty() ? done : done + " ⚠ " + warnings.join("; "));
        QString text = QString("PDF е генериран успешно!\n\nСтраници: %1\nФайл:\n%2")
                           .arg(QString::number(pages), out_path);
        if (!warnings.isEmpty()) {
            text += "\n\nНе се побира дори с шрифт 8 pt:\n" + warnings.join("\n");
        }
        if (dialogs.information_with_action(window(), "Готово", text, "Отвори PDF")) {
            dialogs.open_with_desktop(out_path);
        }
    } catch (const OutputPermissionError&) {
        fail("Грешка: PDF файлът вероятно е отворен.", "PermissionError", REFUSED_TEXT);
    } catch (const FontNotFoundError& e) {
        fail("Грешка: липсва шрифт за кирилица.", "Липсва шрифт", e.what());
    } catch (const std::exception& e) {
        fail("Грешка при генериране.", "Грешка", QString("Нещо се обърка:\n\n") + e.what());
    }
}

}  // namespace kvilo
