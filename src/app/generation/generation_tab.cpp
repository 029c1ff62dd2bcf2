/*
 * Builds the tab where a worksheet's settings are chosen, previewed, saved as a PDF and printed.
 * The widgets hold the state: settings() reads them afresh into one WorksheetSettings, from which
 * the preview, generate() and print() work. Saving and printing go through start_output(), entered
 * by one of them at a time, which runs the work in the background and then reports its outcome.
 * output_under_way, told_of and reported decide when the preview may write the status line.
 * print() needs the preview's page count and, if it is not there yet, waits for it through
 * print_when_shown.
 */
#include "app/generation/generation_tab.hpp"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <utility>

#include "app/generation/class_list_dialog.hpp"
#include "app/generation/live_preview.hpp"
#include "app/generation/preview_pane.hpp"
#include "app/generation/print_worksheet.hpp"
#include "app/generation/seed_text.hpp"
#include "app/window/dialogs.hpp"
#include "app/window/file_path.hpp"
#include "app/window/window_size.hpp"
#include "app/window/warning_lines.hpp"
#include "app/window/window_parts.hpp"
#include "app/window/window_style.hpp"
#include "generator/errors.hpp"
#include "template/builtin_templates.hpp"
#include "worksheet/class_set.hpp"
#include "worksheet/output_file.hpp"

namespace kvilo {

namespace {

struct LevelChoice {
    const char* text;
    const char* value;
};

// The digits and "д" are the buttons' Alt keys.
constexpr std::array LEVELS = {LevelChoice{"Ниво &1", "1"}, LevelChoice{"Ниво &2", "2"},
                               LevelChoice{"И &двете", "both"}};
// The place of "both" in LEVELS, which is also its button's id; it has to follow any change of
// order there.
constexpr int BOTH_LEVELS = 2;

struct PrintChoiceText {
    const char* text;
    PrintChoice choice;
};

// In the order the choice offers them; the first is chosen at start.
constexpr std::array PRINT_CHOICES = {
    PrintChoiceText{"Всичко", PrintChoice::all},
    PrintChoiceText{"Само листовете за учениците", PrintChoice::pupils},
    PrintChoiceText{"Само ключа и решенията", PrintChoice::teacher}};

constexpr const char* PRINT_CHOICE_TIP =
    "Какво да отиде на принтера: всичко, само листовете, които се раздават на учениците, или само "
    "ключа и решените страници за учителя.";

constexpr int SEED_ENTRY_CHARS = 12;
// The choice of template is as wide as this many characters of a title; its list shows them whole.
constexpr int TEMPLATE_CHOICE_CHARS = 22;

// The last entry of the choice of template: what the editor applied.
constexpr const char* EDITOR_TEMPLATE = "Шаблонът от редактора";

constexpr const char* TEMPLATE_TIP =
    "От кой шаблон са думите и изреченията: основният, тематичен (Есен, Зима, …) или шаблонът, "
    "приложен в таб „Редактор/Шаблони“.";
constexpr int PREVIEW_GAP = 12;
// Warnings of a saved PDF: the box names the first ten (each takes two or three lines of it), the
// status line the first two; both say how many more there are.
constexpr std::size_t BOX_WARNINGS_SHOWN = 10;
constexpr std::size_t STATUS_WARNINGS_SHOWN = 2;

constexpr const char* SEED_TIP =
    "Числото, от което зависи изборът на думи и изречения: едно и също число дава едни и същи "
    "листове, друго число дава нови. Празно поле или нещо, което не е цяло число, означава 42.";

constexpr const char* VARIANTS_TIP =
    "Комплект за клас: всеки ученик получава свой вариант (seed, seed + 1, …) в един файл за "
    "печат, а ключовете за учителя са накрая. С 1 вариант и без имена се прави един лист.";

constexpr const char* KEY_TIP =
    "Добавя в края страница с отговорите на всички задачи, за проверка от учителя.";

constexpr const char* SOLVED_TIP =
    "След ключа идват всички страници още веднъж, с верните отговори, вписани в червено на "
    "местата им: проверявате работата на ученика, като сложите двата листа един до друг. "
    "Може само заедно с ключа.";

constexpr const char* CROSSWORD_NUMBERS_TIP =
    "Истинска кръстословица: буквите се допират само там, където думите се пресичат. Клетката, "
    "от която започва дума, носи малко число, а описанията са в два списъка, „Водоравно“ и "
    "„Отвесно“, с броя на буквите. Така детето знае откъде да започне и докъде е думата. Без "
    "отметка решетката е без числа.";
constexpr const char* CLASSROOM_TIP =
    "Листове, по които класът работи заедно: повече място за писане (редове през 1 см, дълги "
    "редове за преписване, ред под всяко изречение, по-широки празни места), задачите са "
    "номерирани веднъж през целия лист, горе има ред за име, клас и дата, думите за избор са "
    "разбъркани, ключът е подреден по задачи, а кръстословицата е с номера.";
constexpr const char* NO_VIEWER_TEXT =
    "Не намерих програма, която да отвори PDF файла. Файлът е запазен тук:\n\n%1";
constexpr const char* NO_FOLDER_TEXT =
    "Не мога да отворя и папката. Копирай пътя до файла оттук:\n\n%1";

constexpr const char* COMPACT_TIP =
    "Задачите на едно ниво се печатат една под друга, докато се побират на листа, вместо всяка "
    "на отделна страница. Всяка задача изглежда точно както на своята страница.";

constexpr const char* DUPLEX_TIP =
    "За принтер, който печата от двете страни: листовете на всеки ученик и ключът започват на "
    "нечетна страница (при нужда се добавя празна), така че двама ученици никога не са на един "
    "лист.";

// An entry as wide as `chars` digits of its font, as the seed entry is measured.
void set_width_in_chars(QLineEdit& entry, int chars) {
    constexpr int FRAME_AND_MARGINS = 8;
    // The font a style gives the entry is set only when the widget is polished; measured earlier,
    // the width could be that of another font.
    entry.ensurePolished();
    entry.setFixedWidth(entry.fontMetrics().horizontalAdvance(QString(chars, u'0')) +
                        FRAME_AND_MARGINS);
}

// Tab stops at the chosen button of `group` only; the arrow keys move between its buttons.
void tab_stops_at_the_checked(QButtonGroup& group) {
    // The buttons that are not chosen can still be clicked, but Tab passes over them. A change of
    // choice toggles two buttons, so this runs twice, and the last run leaves the chosen button as
    // the only stop.
    const auto follow_the_check = [&group] {
        for (QAbstractButton* button : group.buttons()) {
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    QObject::connect(&group, &QButtonGroup::buttonToggled, &group, follow_the_check);
    follow_the_check();
}

// "17 страници", "Клас от 25: 200 страници (100 листа при двустранен печат)".
QString print_count_text(int pages, int pupils, bool duplex) {
    QString text = pages == 1 ? QString("1 страница") : QString("%1 страници").arg(pages);
    if (pupils > 1) {
        text = QString("Клас от %1: ").arg(pupils) + text;
    }
    if (duplex) {
        // Rounded up, since an odd last page still takes a sheet: 17 pages give 18 / 2 = 9 sheets,
        // 200 give 100.
        const int sheets = (pages + 1) / 2;
        text += sheets == 1 ? QString(" (1 лист при двустранен печат)")
                            : QString(" (%1 листа при двустранен печат)").arg(sheets);
    }
    return text;
}

}  // namespace

GenerationTab::GenerationTab(const std::shared_ptr<const Json>& template_, QLabel& status,
                             Dialogs& dialogs, WorksheetOutput output, QWidget* parent)
    : QFrame(parent),
      template_(template_),
      status(status),
      dialogs(dialogs),
      save(std::move(output.save)),
      print_on(std::move(output.print)) {
    setObjectName("tab_gen");
    set_named_style(*this, "Panel.TFrame");
    auto* sides = row_in(*this);
    // set_compact() works on the tab's layout, so the row has to be made first.
    set_compact(false);
    sides->addWidget(build_controls());
    sides->addSpacing(PREVIEW_GAP);
    QGroupBox* preview_box = labelled_box("Преглед", "preview_box", this);
    sides->addWidget(preview_box, 1);

    auto* pane = new PreviewPane(preview_box);
    column_in(*preview_box, 12)->addWidget(pane);
    pane->add_page_keys(*this);
    // The preview asks for the settings through this callback, which reads the widgets, so
    // build_controls() must have made them before.
    preview = new LivePreview(
        std::move(output.render), [this] { return settings(); }, *pane);
    // The order matters: settings() hands out the template that take_template_choice() has stored,
    // so a refresh made first would still show the old one.
    connect(template_var, &QComboBox::currentIndexChanged, preview, [this] {
        take_template_choice();
        preview->refresh();
    });
    // One change of level is reported twice, for the button let go and for the one chosen; only
    // the second starts a preview.
    connect(level_var, &QButtonGroup::idToggled, preview, [this](int, bool checked) {
        if (checked) {
            preview->refresh();
        }
    });
    // build_settings() connected key_var and classroom_var to their dependent checks earlier, and
    // Qt calls slots in the order they were connected. The dependent check is therefore already
    // right when the refresh reads the settings.
    connect(key_var, &QCheckBox::toggled, preview, &LivePreview::refresh);
    connect(solved_var, &QCheckBox::toggled, preview, &LivePreview::refresh);
    connect(crossword_numbers_var, &QCheckBox::toggled, preview, &LivePreview::refresh);
    connect(classroom_var, &QCheckBox::toggled, preview, &LivePreview::refresh);
    // Typing "123" changes the text three times, and holding a spin arrow changes the value many
    // times; the pause spares a preview for each step.
    connect(seed_var, &QLineEdit::textChanged, preview, &LivePreview::refresh_after_pause);
    connect(variants_var, &QSpinBox::valueChanged, preview, &LivePreview::refresh_after_pause);
    connect(preview, &LivePreview::preparing, this, &GenerationTab::follow_preparing);
    connect(preview, &LivePreview::shown_changed, this, &GenerationTab::follow_preview);

    // On this tab Ctrl+S saves what the tab makes: the worksheet.
    auto* save_keys = new QShortcut(QKeySequence::Save, this, this, &GenerationTab::generate,
                                    Qt::WidgetWithChildrenShortcut);
    save_keys->setObjectName("generate_keys");
    // Like the save key above, this answers only while the focus is in this tab or in a widget
    // inside it.
    auto* print_keys = new QShortcut(QKeySequence::Print, this, this, &GenerationTab::print,
                                     Qt::WidgetWithChildrenShortcut);
    print_keys->setObjectName("print_shortcut");
    connect(compact_var, &QCheckBox::toggled, preview, &LivePreview::refresh);
    connect(duplex_var, &QCheckBox::toggled, preview, &LivePreview::refresh);
}

GenerationTab::~GenerationTab() {
    // Work still running in the background is asked to stop, so that closing the window does not
    // have to see a whole class set through.
    stop_output();
}

void GenerationTab::take_focus() {
    gen_btn->setFocus(Qt::OtherFocusReason);
}

void GenerationTab::set_compact(bool compact) {
    const int padding = compact ? TAB_PADDING.compact : TAB_PADDING.full;
    // The layout exists from the constructor on, so this can be called again whenever the window
    // changes size.
    layout()->setContentsMargins(padding, padding, padding, padding);
}

QString GenerationTab::unfinished_output() const {
    return output_under_way;
}

void GenerationTab::stop_output() {
    // There is a stop source only while a save or a print runs; at other times this does nothing.
    // It is a request, which the work sees through its token.
    if (output_stop) {
        output_stop->request_stop();
    }
}

QWidget* GenerationTab::build_controls() {
    QFrame* controls = panel_frame("gen_controls", this);
    auto* column = column_in(*controls, 0);
    column->addWidget(build_unapplied_row(*controls));
    column->addSpacing(8);
    column->addWidget(build_settings());
    column->addSpacing(8 + 10);
    column->addWidget(build_actions());
    column->addStretch();
    return controls;
}

QWidget* GenerationTab::build_unapplied_row(QWidget& parent) {
    unapplied_row = panel_frame("unapplied_row", &parent);
    auto* row = row_in(*unapplied_row);
    auto* text = new QLabel("В редактора има промени, които не са приложени.", unapplied_row);
    text->setObjectName("unapplied_text");
    text->setWordWrap(true);
    // Alt+П opens the menu "Помощ".
    auto* apply = plain_button("Прило&жи", "unapplied_apply", unapplied_row);
    apply->setToolTip("Приложи шаблона от редактора: листовете се правят от него.");
    connect(apply, &QPushButton::clicked, this, &GenerationTab::apply_requested);
    row->addWidget(text, 1);
    row->addSpacing(10);
    row->addWidget(apply);
    // Hidden until show_unapplied() is told that the editor holds changes.
    unapplied_row->hide();
    return unapplied_row;
}

void GenerationTab::show_unapplied(bool unapplied) {
    unapplied_row->setVisible(unapplied);
}

QGroupBox* GenerationTab::build_settings() {
    auto* box = labelled_box("Настройки", "settings", this);
    auto* rows = column_in(*box, 12);
    rows->addSpacing(6);
    rows->addWidget(build_template_row(*box));
    QFrame* row1 = panel_frame("row1", box);
    QFrame* row2 = panel_frame("row2", box);
    rows->addSpacing(6 + 6);
    rows->addWidget(row1);
    rows->addSpacing(6 + 6);
    rows->addWidget(row2);

    auto* levels = row_in(*row1);
    levels->addWidget(new QLabel("Ниво:", row1));
    level_var = new QButtonGroup(this);
    // The button's id is its index in LEVELS, and level() turns the checked id back into a value
    // by that index.
    for (int id = 0; id < static_cast<int>(LEVELS.size()); ++id) {
        auto* radio = new QRadioButton(LEVELS[id].text, row1);
        radio->setObjectName(QString("level_") + LEVELS[id].value);
        level_var->addButton(radio, id);
        levels->addSpacing(id == 0 ? 10 : 10 + 10);
        levels->addWidget(radio);
    }
    // One button is checked from the start, and an exclusive group never lets go of its last one.
    // This is what keeps the index in level() within the array.
    level_var->button(BOTH_LEVELS)->setChecked(true);
    tab_stops_at_the_checked(*level_var);
    levels->addSpacing(10);
    levels->addStretch();

    auto* settings = row_in(*row2);
    key_var = new QCheckBox("Включи &ключ (за учителя)", row2);
    key_var->setObjectName("key_check");
    key_var->setChecked(true);
    key_var->setToolTip(KEY_TIP);
    // Solved pages follow the key: without it they cannot be chosen.
    solved_var = new QCheckBox("Решени &страници", row2);
    solved_var->setObjectName("solved_check");
    solved_var->setToolTip(SOLVED_TIP);
    connect(key_var, &QCheckBox::toggled, solved_var, [this](bool key) {
        if (!key) {
            // Without the blocker, taking the key away would start two previews: one for this
            // check and one for the key itself.
            const QSignalBlocker quiet(solved_var);
            solved_var->setChecked(false);
        }
        solved_var->setEnabled(key);
    });
    settings->addWidget(key_var);
    settings->addSpacing(10);
    settings->addWidget(solved_var);
    settings->addStretch();

    // The seed has a row of its own, so that the settings stay narrow beside the preview.
    QFrame* row_seed = panel_frame("row_seed", box);
    auto* seed = row_in(*row_seed);
    seed_var = new QLineEdit("42", row_seed);
    seed_var->setObjectName("seed_entry");
    set_width_in_chars(*seed_var, SEED_ENTRY_CHARS);
    seed_var->setToolTip(SEED_TIP);
    // Enter in the seed field does the same as the button and Ctrl+S: it asks for a file name and
    // saves.
    connect(seed_var, &QLineEdit::returnPressed, this, &GenerationTab::generate);
    auto* seed_label = new QLabel("&Seed:", row_seed);
    seed_label->setBuddy(seed_var);
    seed->addWidget(seed_label);
    seed->addSpacing(6);
    seed->addWidget(seed_var);
    seed->addStretch();
    rows->addSpacing(6 + 6);
    rows->addWidget(row_seed);

    QFrame* row_look = panel_frame("row_look", box);
    auto* look = row_in(*row_look);
    crossword_numbers_var = new QCheckBox("&Номера в кръстословицата", row_look);
    crossword_numbers_var->setObjectName("crossword_numbers_check");
    crossword_numbers_var->setToolTip(CROSSWORD_NUMBERS_TIP);
    look->addWidget(crossword_numbers_var);
    look->addSpacing(18);
    classroom_var = new QCheckBox("За класната ста&я", row_look);
    classroom_var->setObjectName("classroom_check");
    classroom_var->setToolTip(CLASSROOM_TIP);
    // The classroom layout numbers the crossword: its check shows so while the layout is on.
    connect(classroom_var, &QCheckBox::toggled, crossword_numbers_var, [this](bool on) {
        // The classroom check refreshes the preview itself; a signal from here would only ask for
        // a second one.
        const QSignalBlocker quiet(crossword_numbers_var);
        if (on) {
            // The teacher's own choice is put aside before the check is forced on, and comes back
            // when the layout is turned off: unchecked, then layout on, then off gives unchecked
            // again.
            crossword_numbers_var->setProperty("chosen", crossword_numbers_var->isChecked());
            crossword_numbers_var->setChecked(true);
        } else {
            crossword_numbers_var->setChecked(crossword_numbers_var->property("chosen").toBool());
        }
        crossword_numbers_var->setEnabled(!on);
    });
    look->addWidget(classroom_var);
    look->addStretch();
    rows->addSpacing(6 + 6);
    rows->addWidget(row_look);
    // Made last, so that Tab reaches it after the seed.
    rows->addSpacing(6 + 6);
    rows->addWidget(build_class_set_row(*box));
    rows->addSpacing(6 + 6);
    rows->addWidget(build_paper_row(*box));
    rows->addSpacing(6);
    return box;
}

QWidget* GenerationTab::build_template_row(QWidget& parent) {
    QFrame* row = panel_frame("row_template", &parent);
    auto* choice = row_in(*row);
    template_var = new QComboBox(row);
    template_var->setObjectName("template_choice");
    for (const BuiltinTemplate& builtin : builtin_templates()) {
        // Each entry shows the title and carries the template's name as its data, by which
        // take_template_choice() finds it.
        template_var->addItem(QString::fromStdString(std::string(builtin.title)),
                              QString::fromStdString(std::string(builtin.name)));
    }
    // The editor's entry carries no name, which is how chosen_template() knows it. It must stay
    // last, because show_applied_template() takes the last index for it.
    template_var->addItem(EDITOR_TEMPLATE, QString());
    template_var->setToolTip(TEMPLATE_TIP);
    template_var->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    template_var->setMinimumContentsLength(TEMPLATE_CHOICE_CHARS);
    // Measured once all the entries are in, so that the open list fits the longest title although
    // the closed box is narrower.
    template_var->view()->setMinimumWidth(template_var->view()->sizeHintForColumn(0));
    // Called by hand, since the change signal is connected only later, in the constructor. Without
    // it builtin_template would be empty for the entry chosen at start.
    take_template_choice();
    auto* label = new QLabel("&Шаблон:", row);
    label->setBuddy(template_var);
    choice->addWidget(label);
    choice->addSpacing(6);
    choice->addWidget(template_var, 1);
    return row;
}

void GenerationTab::take_template_choice() {
    const std::string name = template_var->currentData().toString().toStdString();
    const BuiltinTemplate* builtin = find_builtin_template(name);
    // The template is parsed once per choice and kept, because settings() is called far more
    // often: for each preview, save and print, and whenever a report is compared with the present
    // settings.
    builtin_template =
        builtin != nullptr ? std::make_shared<const Json>(builtin->parsed()) : nullptr;
}

std::shared_ptr<const Json> GenerationTab::chosen_template() const {
    // Decided by the entry chosen now: the editor's entry gives the applied template, the others
    // give what take_template_choice() parsed.
    return template_var->currentData().toString().isEmpty() ? template_ : builtin_template;
}

QWidget* GenerationTab::build_paper_row(QWidget& parent) {
    QFrame* row4 = panel_frame("row4", &parent);
    auto* paper = row_in(*row4);
    compact_var = new QCheckBox("Пести &хартия", row4);
    compact_var->setObjectName("compact_check");
    compact_var->setToolTip(COMPACT_TIP);
    duplex_var = new QCheckBox("&За двустранен печат", row4);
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
    auto* variants_label = new QLabel("&Брой варианти:", row3);
    variants_var = new QSpinBox(row3);
    variants_var->setObjectName("variants_spin");
    // At least one variant, so that the count is never 0; one variant without names makes a single
    // worksheet.
    variants_var->setRange(1, MAX_VARIANTS);
    variants_var->setValue(1);
    variants_var->setToolTip(VARIANTS_TIP);
    variants_label->setBuddy(variants_var);
    auto* names_btn = plain_button("&Имена…", "names_btn", row3);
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

void GenerationTab::edit_class_list() {
    const std::optional<QString> typed = dialogs.edit_class_list(
        window(), class_list,
        [this](const QString& path) { keep(path, "самият списък на класа"); });
    // No value means the dialog was cancelled and nothing changes. An empty text is an answer too:
    // it takes the names away.
    if (!typed) {
        return;
    }
    std::vector<std::string> names;
    try {
        // Parsed into a local list before any member is touched, so that a list with a fault
        // leaves the earlier text, names and count as they were.
        names = parse_class_list(typed->toStdString());
    } catch (const GenerationError& e) {
        dialogs.error(window(), "Списък на класа", e.what());
        return;
    }
    // The text is kept beside the parsed names, so that the dialog opens next time with exactly
    // what was typed, blank lines included.
    class_list = *typed;
    const bool was_named = !class_names.empty();
    class_names = std::move(names);
    const bool named = !class_names.empty();
    names_count->setText(named ? names_count_text(static_cast<int>(class_names.size()))
                               : QString());
    // With names, the class list says how many variants there are; without them again, the
    // count is the teacher's own once more.
    variants_var->setEnabled(!named);
    // Remembered only when going from no names to names. With 5 variants set, a list of 25 names
    // shows 25, a later list of 20 shows 20, and an emptied list brings back 5; saving the value
    // every time would bring back 25 or 20.
    if (named && !was_named) {
        variants_before_names = variants_var->value();
    }
    {
        // The spin box's signal would start a preview after a pause; the direct refresh below
        // takes its place. It is also needed when the names change but their number does not, as
        // the spin box would then report nothing.
        const QSignalBlocker quiet(variants_var);
        if (named) {
            variants_var->setValue(static_cast<int>(class_names.size()));
        } else if (was_named) {
            variants_var->setValue(variants_before_names);
        }
    }
    preview->refresh();
}

QGroupBox* GenerationTab::build_actions() {
    auto* act = labelled_box("Генериране", "act", this);

    auto* rows = column_in(*act, 12);
    QFrame* btnrow = panel_frame("btnrow", act);
    rows->addSpacing(4);
    rows->addWidget(btnrow);
    rows->addSpacing(6);
    rows->addWidget(build_print_choice_row(*act));
    // What the settings will print, before anything is saved.
    page_count = new QLabel(act);
    page_count->setObjectName("page_count");
    rows->addSpacing(4 + 10);
    rows->addWidget(page_count, 0, Qt::AlignLeft);
    rows->addSpacing(10);
    // A long report wraps within the column instead of widening it.
    status.setWordWrap(true);
    status.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rows->addWidget(&status);

    auto* buttons = row_in(*btnrow);
    gen_btn = plain_button("&Генерирай PDF (Save As…)", "gen_btn", btnrow);
    gen_btn->setToolTip("Генерирай и запази PDF (Ctrl+S)");
    // Alt+П opens the menu "Помощ"; the button takes the next letter.
    print_btn = plain_button("Печа&т…", "print_btn", btnrow);
    print_btn->setToolTip("Печат (Ctrl+P)");
    auto* help_btn = plain_button("По&мощ", "help_btn", btnrow);
    buttons->addWidget(gen_btn);
    buttons->addSpacing(10);
    buttons->addWidget(print_btn);
    buttons->addSpacing(10);
    buttons->addWidget(help_btn);
    buttons->addSpacing(10);
    buttons->addStretch();
    connect(gen_btn, &QPushButton::clicked, this, &GenerationTab::generate);
    connect(print_btn, &QPushButton::clicked, this, &GenerationTab::print);
    connect(help_btn, &QPushButton::clicked, this, &GenerationTab::help_requested);
    return act;
}

QWidget* GenerationTab::build_print_choice_row(QWidget& parent) {
    QFrame* row = panel_frame("print_choice_row", &parent);
    auto* choice = row_in(*row);
    print_choice_var = new QComboBox(row);
    print_choice_var->setObjectName("print_choice");
    for (const PrintChoiceText& option : PRINT_CHOICES) {
        // The choice travels as a number in the entry's data, and print_pages() casts it back. The
        // order of the entries can thus change without changing what is printed.
        print_choice_var->addItem(option.text, static_cast<int>(option.choice));
    }
    print_choice_var->setToolTip(PRINT_CHOICE_TIP);
    auto* label = new QLabel("Пе&чатай:", row);
    label->setBuddy(print_choice_var);
    choice->addWidget(label);
    choice->addSpacing(6);
    choice->addWidget(print_choice_var);
    choice->addStretch();
    return row;
}

ClassSet GenerationTab::class_set() const {
    // With names, the spin box is locked to their number, so the two parts agree.
    return {variants_var->value(), class_names};
}

QString GenerationTab::proposed_file_name() const {
    // Level "both" gives kvilo_exercises_both.pdf for a single sheet and kvilo_klas_both.pdf for a
    // class. print_pages() cuts the four characters of ".pdf" off again, so the ending must keep
    // that length.
    return (class_set().is_single() ? "kvilo_exercises_" : "kvilo_klas_") + level() + ".pdf";
}

QString GenerationTab::level() const {
    return LEVELS[level_var->checkedId()].value;
}

WorksheetSettings GenerationTab::settings() const {
    // The values are matched to the fields by position. Several neighbours are plain true or false
    // values, so two swapped lines would still build and quietly exchange their settings.
    return {chosen_template(),
            level().toStdString(),
            key_var->isChecked(),
            seed_from_text(seed_var->text()),
            class_set(),
            solved_var->isChecked(),
            crossword_numbers_var->isChecked(),
            compact_var->isChecked(),
            duplex_var->isChecked(),
            classroom_var->isChecked()};
}

void GenerationTab::open_pdf(const QString& path) {
    // Tries in turn: the PDF itself, then its folder if the teacher asks for it, and last a
    // message with the path to copy. The second condition below is reached only when the button
    // for the folder was pressed.
    if (dialogs.open_with_desktop(path)) {
        return;
    }
    const QString native = QDir::toNativeSeparators(path);
    if (dialogs.information_with_action(window(), "Отвори PDF", QString(NO_VIEWER_TEXT).arg(native),
                                        "Отвори папката") &&
        !dialogs.open_with_desktop(folder_of(path))) {
        dialogs.error(window(), "Отвори PDF", QString(NO_FOLDER_TEXT).arg(native));
    }
}

void GenerationTab::follow_preparing() {
    page_count->setText("Подготвям…");
    // A save or a print under way keeps the status line for its own report.
    if (output_under_way.isEmpty()) {
        status.setText("Подготвям…");
        // A new preview with no output running means the settings may have moved on, so the last
        // report no longer holds its place on the status line.
        told_of.reset();
    }
}

void GenerationTab::follow_preview(std::optional<int> pages) {
    // Without a page count the preview could not be made, and the label is left empty instead of
    // keeping an old number.
    page_count->setText(
        pages ? print_count_text(*pages, class_set().size(), duplex_var->isChecked()) : QString());
    if (print_when_shown) {
        // Cleared before the call, because print() sets it again if there is still no count for
        // the settings. If printing starts here, output_under_way is set, and the check below then
        // leaves "Печатам…" on the status line.
        print_when_shown = false;
        print();
    }
    // The report of a generation stays while the preview shows its settings.
    if (!output_under_way.isEmpty() || (told_of && *told_of == settings())) {
        return;
    }
    told_of.reset();
    // Until the first PDF is saved, "Готов/а." holds whatever the preview shows.
    if (!reported) {
        status.setText("Готов/а.");
        return;
    }
    if (!pages) {
        status.setText("Грешка при генериране.");
        return;
    }
    const int variants = class_set().size();
    // A set for a class names its variants too: 50 pages for 25 pupils read "50 стр., 25
    // варианта".
    status.setText(variants == 1
                       ? QString("Готов/а. (%1 стр.)").arg(*pages)
                       : QString("Готов/а. (%1 стр., %2 варианта)").arg(*pages).arg(variants));
}

void GenerationTab::show_applied_template() {
    const int applied = template_var->count() - 1;
    // Qt reports only a real change of index. If the editor's entry is already chosen, nothing
    // would be signalled, and the newly applied template has to be shown by the refresh below.
    if (template_var->currentIndex() != applied) {
        // The choice's change shows it.
        template_var->setCurrentIndex(applied);
        return;
    }
    preview->refresh();
}

void GenerationTab::keep_input(const QString& path) {
    keep(path, "самият шаблон");
}

void GenerationTab::keep(const QString& path, const char* what) {
    // An entry is a path together with its role, compared by text. Reading the same list twice
    // adds nothing, while one file used both as template and as class list is kept under each
    // role.
    const bool kept = std::any_of(inputs.begin(), inputs.end(), [&](const Input& input) {
        return input.path == path && std::string_view(input.what) == what;
    });
    if (!kept) {
        inputs.push_back({path, what});
    }
}

std::optional<GenerationTab::Input> GenerationTab::input_at(const QString& out_path) const {
    // All files read so far count, also those no longer in use. The first match is returned, since
    // one is enough to refuse the name and say why.
    for (const Input& input : inputs) {
        // One file by device and inode, however the two paths reach it.
        if (is_same_file(to_path(out_path), to_path(input.path))) {
            return input;
        }
    }
    return std::nullopt;
}

template <class Result>
void GenerationTab::start_output(const QString& what, std::function<Result(std::stop_token)> work,
                                 std::function<void(Outcome<Result>&)> done) {
    // Callers must have seen that this is empty: a second start would replace the stop source of
    // the work still running, which could then no longer be stopped. The text names the work for
    // unfinished_output().
    output_under_way = what;
    output_stop = std::make_unique<std::stop_source>();
    gen_btn->setEnabled(false);
    print_btn->setEnabled(false);
    background.run_caught<Result>(
        [work = std::move(work), stop = output_stop->get_token()] { return work(stop); },
        [this, done = std::move(done)](Outcome<Result>& outcome) {
            // The state is cleared before done() is called, because done() may open a message box
            // and wait in it. The other way round, the tab would count as busy, with both buttons
            // grey, until the box was closed.
            output_under_way.clear();
            output_stop.reset();
            gen_btn->setEnabled(true);
            print_btn->setEnabled(true);
            done(outcome);
        });
}

void GenerationTab::generate() {
    // The disabled button does not stop Ctrl+S or Enter in the seed field, so the check is made
    // here as well.
    if (!output_under_way.isEmpty()) {
        return;
    }
    const QString out_path = dialogs.save_file_name(
        window(),
        {"Запази PDF като…", "pdf", proposed_file_name(), {"PDF файлове (*.pdf)"},
         dialog_folder(pdf_folder)});
    if (out_path.isEmpty()) {
        return;
    }
    // Remembered even if the name is refused below, so that the next attempt opens in the same
    // folder.
    pdf_folder = folder_of(out_path);
    // Saving over a template or class list read earlier would destroy the teacher's own file, so
    // the name is refused before anything is written.
    if (const auto input = input_at(out_path)) {
        dialogs.error(window(), "Грешка",
                      "Файлът " +
                          QString::fromStdString(input_as_output_text(
                              out_path.toStdString(), input->what, input->path.toStdString())) +
                          "\n\nИзбери друго име за PDF файла.");
        return;
    }
    // From here on follow_preview() may show page counts and failures instead of a plain
    // "Готов/а.".
    reported = true;
    // The settings are fixed at this moment: the work gets a copy of them, so changes made while
    // it runs do not reach the file. follow_preview() compares them with the present ones to see
    // whether the report still applies.
    told_of = settings();
    status.setText("Генерирам…");
    // The PDF is written on a thread of its own; this repaint puts the text on screen first.
    status.repaint();
    start_output<BuiltPdf>(
        "Записът на PDF файла",
        [save = save, path = to_path(out_path), now = *told_of](std::stop_token stop) {
            return save(path, now, stop);
        },
        [this, out_path](Outcome<BuiltPdf>& outcome) { saved(out_path, outcome); });
    // What the preview shows is what is saved: the same settings make the same pages.
    preview->refresh();
}

void GenerationTab::saved(const QString& out_path, Outcome<BuiltPdf>& outcome) {
    // outcome.get() throws what the saving threw, so a failure in the background is reported in
    // the same words as one on the window's thread.
    reporting_failures([&] {
        const BuiltPdf& pdf = outcome.get();
        // Set only once the save is known to have succeeded; print_pages() names its job after
        // this file.
        last_pdf = out_path;
        const QString done = QString("Готово ✅ (%1 стр.)").arg(pdf.pages);
        // The status line has room for a couple of warnings, while the box that follows lists more
        // of them.
        status.setText(pdf.warnings.empty()
                           ? done
                           : done + " ⚠ " + warnings_line(pdf.warnings, STATUS_WARNINGS_SHOWN));
        // Texts that do not fit even at 8 pt, and characters the font cannot draw.
        const QString text = QString("PDF е генериран успешно!\n\nСтраници: %1\nФайл:\n%2")
                                 .arg(QString::number(pdf.pages), QDir::toNativeSeparators(out_path)) +
                             warnings_text(pdf.warnings, BOX_WARNINGS_SHOWN, "");
        // Opening the PDF is offered and not done unasked; the box returns true only when its
        // button was pressed.
        if (dialogs.information_with_action(window(), "Готово", text, "Отвори PDF")) {
            open_pdf(out_path);
        }
    });
}

void GenerationTab::print() {
    // Ctrl+P, and follow_preview() with a print that was waiting, come here without the button, so
    // a disabled button is not enough.
    if (!output_under_way.isEmpty()) {
        return;
    }
    reporting_failures([&] {
        // The print dialog offers the pages of the settings as the preview shows them.
        const std::optional<int> pages = preview->pages_for(settings());
        // No count for these settings yet: the wish is noted, a preview is started, and
        // follow_preview() calls print() again when it is shown. The teacher presses only once.
        if (!pages) {
            print_when_shown = true;
            preview->refresh();
            return;
        }
        print_pages(*pages);
    });
}

void GenerationTab::print_pages(int pages) {
    // Shared because it must outlive this function: the report below holds it until the work is
    // over, while the work itself uses a plain pointer. The last owner is thus not the work, and
    // the printer is not destroyed in the middle of painting.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // The job is named after the PDF last saved, as the teacher named it, if there is one.
    const QString job = last_pdf.isEmpty() ? proposed_file_name().chopped(4)
                                           : QFileInfo(last_pdf).completeBaseName();
    // Set before the dialog opens, so that the teacher sees the job's name and two-sided printing
    // there and can still change them.
    set_up_printer(*printer, job, duplex_var->isChecked());
    // Cancelled: nothing has been started and the status line is untouched.
    if (!dialogs.print_setup(window(), *printer, pages)) {
        return;
    }
    status.setText("Печатам…");
    status.repaint();
    // The printer is painted on a thread of its own and let go here, on the window's.
    start_output<int>(
        "Печатът",
        [print_on = print_on, now = settings(), pages,
         choice = static_cast<PrintChoice>(print_choice_var->currentData().toInt()),
         printer = printer.get()](std::stop_token stop) {
            // The page count and the settings were taken together on the window's thread; this
            // part reads no widget.
            return print_on(now, pages, choice, *printer, stop);
        },
        [this, printer](Outcome<int>& outcome) {
            // A printing error has a title of its own and is caught here first. Everything else is
            // thrown again inside reporting_failures(), so that a stop, a missing font and the
            // rest are told apart in one place.
            try {
                const int sent = outcome.get();
                status.setText(
                    QString("Изпратени %1 стр. към %2").arg(sent).arg(print_destination(*printer)));
            } catch (const PrintError& e) {
                fail("Грешка при печат.", "Печат", e.what());
            } catch (...) {
                reporting_failures([&] { std::rethrow_exception(std::current_exception()); });
            }
        });
}

void GenerationTab::reporting_failures(const std::function<void()>& action) {
    // The particular errors come before std::exception, which would otherwise take them and show
    // the general text. Whatever is caught ends here: callers go on as if the action had returned.
    try {
        action();
    } catch (const GenerationStopped&) {
        // The window is closing: there is no one to tell.
    } catch (const OutputPermissionError& e) {
        fail(e.in_use() ? "Грешка: PDF файлът вероятно е отворен."
                        : "Грешка: нямам права да запиша PDF файла.",
             "PermissionError", e.what());
    } catch (const FontNotFoundError& e) {
        fail("Грешка: липсва шрифт за кирилица.", "Липсва шрифт", e.what());
    } catch (const std::exception& e) {
        fail("Грешка при генериране.", "Грешка", QString("Нещо се обърка:\n\n") + e.what());
    }
}

void GenerationTab::fail(const QString& status_text, const QString& title, const QString& text) {
    // The line is written before the box opens, since the box waits for an answer and the line
    // should already say the same behind it.
    status.setText(status_text);
    dialogs.error(window(), title, text);
}

}  // namespace kvilo
