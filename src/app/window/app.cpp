/*
 * Builds the main window and ties its two tabs together. The constructor sets size, menu, palette
 * and style, then builds the content with the generation tab ready and an empty page in the
 * editor's place. The first paint schedules finish_start, which builds the editor through
 * editor_tab; switching to that tab or pressing the find keys builds it sooner. Until then tab_ed
 * is null, and code that does not go through editor_tab has to allow for that. Resizing switches
 * between a full and a compact layout, and closing asks about unfinished output and unsaved edits.
 */
#include "app/window/app.hpp"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <utility>

#include "app/editor/editor_tab.hpp"
#include "app/window/dialogs.hpp"
#include "app/window/window_parts.hpp"
#include "app/window/window_size.hpp"
#include "app/window/window_style.hpp"
#include "template/default_template.hpp"

namespace kvilo {

namespace {

constexpr const char* HELP_TEXT =
    "Генериране:\n"
    "1) Избери Ниво 1 / Ниво 2 / И двете.\n"
    "2) По желание отметни “Ключ”.\n"
    "3) Натисни “Генерирай PDF” и избери къде да се запази.\n"
    "• „Шаблон:“ избира думите: основният шаблон, тематичен за годината (Есен, Зима, "
    "Празници, …) или шаблонът, приложен в редактора.\n"
    "• Seed: едно и също число дава същия лист, друго число дава нов.\n"
    "• Прегледът вдясно показва листа, който ще се запази (PgUp/PgDn, Home/End).\n"
    "• Комплект за клас: „Брой варианти“ или „Имена…“ (по едно име на ред); всеки ученик "
    "получава свой вариант с името си.\n"
    "• „Решени страници“ добавя след ключа всички страници с отговорите, вписани в червено.\n"
    "• „Пести хартия“ слага задачите една под друга на листа; „За двустранен печат“ започва "
    "листовете на всеки ученик и ключа на нечетна страница.\n"
    "• „За класната стая“ дава повече място за писане, номерира задачите веднъж през целия "
    "лист, добавя ред за име, клас и дата, разбърква думите за избор, подрежда ключа по задачи и "
    "слага номера в кръстословицата.\n"
    "• Ctrl+S запазва PDF-а, а „Печат…“ (Ctrl+P) го праща направо на принтера.\n"
    "\n"
    "Редактор/Шаблони:\n"
    "• Можеш да променяш думите и изреченията през JSON.\n"
    "• Зареди шаблон (JSON), промени го, Валидирай, после Приложи.\n"
    "• В изгледа „Таблици“ думите се редактират ред по ред, без JSON; червеното показва какво "
    "не стига.\n"
    "• „Вграден шаблон“ слага в редактора основния или тематичен шаблон като начало на твой.\n"
    "• Всяко ниво може да има и незадължителни списъци, всеки със своя страница след "
    "останалите: sentence_marks (изречения, завършващи с „.“, „?“ или „!“), syllables (думи, "
    "разделени на срички с „-“: „у-чи-ли-ще“), capitals (изречения с главните им букви), "
    "gender_nouns ([съществително, „m“, „f“ или „n“]) и word_pairs (heading — текстът на "
    "задачата, и pairs — двойки думи). Ниво без такъв списък няма и страницата му.\n"
    "• „headings“ в началото на шаблона заменя заглавието на задача с твой текст, например "
    "\"crossword\": \"Реши кръстословицата за животните.\"\n"
    "• Думите, които речникът не познава, са подчертани с червена вълна в „Таблици“ и "
    "изброени от „Валидирай“; десен бутон върху тях дава предложения и „Добави към думите на "
    "шаблона“ (за имена и думи, които са верни).\n"
    "\n"
    "Чести проблеми:\n"
    "• „Нямам права да запиша PDF файла“ → PDF-ът е отворен в друга програма. Затвори го и "
    "генерирай пак.\n"
    "• Липсва шрифт → добави DejaVuSans.ttf и DejaVuSans-Bold.ttf до програмата.\n";

constexpr const char* ABOUT_TEXT =
    "КВИЛО (2. клас) — Генератор на упражнения (PDF)\n"
    "Версия " KVILO_VERSION
    "\n"
    "• Нива: 1 / 2 / и двете\n"
    "• Кръстословица • Подреди думи • Попълване • Ед./мн. число • Правопис\n"
    "• Глагол: препис+подчертаване, избор, образуване, противоположни, текст\n"
    "• Редактор на шаблони (JSON) вътре в програмата\n";

constexpr const char* DESCRIPTION =
    "Генерира PDF страници по зададен шаблон. В таб „Редактор/Шаблони“ можеш да редактираш "
    "упражненията без да пипаш кода.";
constexpr int DESCRIPTION_WRAP = 800;

// The editor's index in the tab widget. It has to match the order of the addTab calls in
// build_content, and editor_tab puts the real editor back at the same index.
constexpr int EDITOR_TAB = 1;
constexpr int FINISH_START_AT_LATEST_MS = 200;
// The letters are the tabs' Alt keys, which no button on either tab takes.
constexpr const char* GENERATION_TAB_TITLE = "Г&енериране";
constexpr const char* EDITOR_TAB_TITLE = "Ред&актор/Шаблони";

constexpr const char* CLOSE_QUESTION =
    "Имаш промени в шаблона, които не са приложени или записани. Да ги запазя ли, преди да "
    "затворя програмата?";

QLabel* label(const QString& text, const char* name, QWidget* parent) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    return widget;
}

}  // namespace

// The file operations are kept in a member because the editor, which takes them, is built later;
// the output goes straight on to the generation tab.
App::App(Dialogs& dialogs, WorksheetOutput output, FileSystemOps files, QWidget* parent)
    : QMainWindow(parent),
      dialogs(dialogs),
      template_(std::make_shared<const Json>(DEFAULT_TEMPLATE())),
      files(std::move(files)) {
    setObjectName("app");
    setWindowTitle("КВИЛО (2. клас) — Генератор на упражнения (PDF)");
    // The window is still hidden, so Qt holds the resize event back until it is shown. By then
    // build_content has set the heading and the layouts that resizeEvent uses.
    resize(first_window_size(screen()->availableGeometry().size()));
    setMinimumSize(MINIMUM_SIZE);
    build_menu();
    // Message boxes and file dialogs are windows of their own: they take the dark look from the
    // application's palette.
    QApplication::setPalette(window_palette());
    // Tooltips have a palette of their own, so it is set separately.
    QToolTip::setPalette(window_palette());
    // The style sheet comes before the widgets: the seed entry measures itself in its own font.
    setStyleSheet(window_style_sheet());
    setCentralWidget(build_content(std::move(output)));
    build_editor_shortcuts();
    build_tab_keys();
    // The currentChanged handler has not run for the tab the window opens with, so its focus is
    // set here.
    focus_shown_tab();
}

void App::build_menu() {
    QMenu* help = menuBar()->addMenu("&Помощ");
    help->setObjectName("help_menu");
    QAction* help_entry = help->addAction("Помощ", this, &App::show_help);
    help_entry->setObjectName("help_action");
    help_entry->setShortcut(QKeySequence::HelpContents);
    help->addSeparator();
    help->addAction("За програмата", this, &App::about)->setObjectName("about_action");
    // F10 opens the menu, as on Windows.
    new QShortcut(Qt::Key_F10, this,
                  [this, help] { menuBar()->setActiveAction(help->menuAction()); });
}

void App::build_editor_shortcuts() {
    // Ctrl+S and Ctrl+O belong to the tab they are pressed on; finding is only in the editor.
    new QShortcut(QKeySequence::Find, this, [this] {
        // editor_tab builds the editor if need be, so tab_ed is not null in the next line.
        nb->setCurrentWidget(&editor_tab());
        tab_ed->open_find_bar();
    });
}

void App::build_tab_keys() {
    const auto go = [this](int step) {
        // Adding the count keeps the sum from going negative when stepping back from the first
        // tab: with two tabs, (0 - 1 + 2) % 2 = 1, the last one. Stepping on from the last gives
        // (1 + 1 + 2) % 2 = 0.
        nb->setCurrentIndex((nb->currentIndex() + step + nb->count()) % nb->count());
    };
    for (const QKeySequence keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}) {
        new QShortcut(keys, this, [go] { go(1); });
    }
    // Qt reports Tab pressed with Shift as Key_Backtab, so the backward shortcut names that key
    // and not Key_Tab.
    for (const QKeySequence keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                    QKeySequence(Qt::CTRL | Qt::Key_PageUp)}) {
        new QShortcut(keys, this, [go] { go(-1); });
    }
}

// While the editor's empty page is the current one neither branch applies, and the focus stays
// where it is.
void App::focus_shown_tab() {
    if (nb->currentWidget() == tab_gen) {
        tab_gen->take_focus();
    } else if (tab_ed != nullptr && nb->currentWidget() == tab_ed) {
        tab_ed->take_focus();
    }
}

// Two questions may come up, first about output still being written, then about edits in the
// editor. The output is stopped only after both allow closing, so a user who agrees to the first
// and refuses the second keeps the window open with the output still running.
void App::closeEvent(QCloseEvent* event) {
    // A PDF half written is not saved, nor are pages half printed all sent.
    const QString writing = tab_gen->unfinished_output();
    if (!writing.isEmpty() &&
        !dialogs.ask_yes_no(
            this, "Затваряне",
            writing + " още не е свършил. Да го спра ли и да затворя програмата?")) {
        event->ignore();
        return;
    }
    // Before the editor is built there is nothing in it to lose.
    if (tab_ed == nullptr) {
        tab_gen->stop_output();
        event->accept();
        return;
    }
    // Brings the editor to the front first, so that the edits in question are in view behind the
    // message.
    if (tab_ed->has_unsaved_edits()) {
        nb->setCurrentWidget(tab_ed);
    }
    // This call decides whether the window closes; has_unsaved_edits above only chooses the tab
    // shown.
    if (tab_ed->may_drop_edits(CLOSE_QUESTION)) {
        tab_gen->stop_output();
        event->accept();
    } else {
        event->ignore();
    }
}

// Makes the frames from the outside in: the card holds the panel, and the panel holds the heading
// above the tabs. It also sets the heading, the layouts, the tabs and the status label, which the
// other methods use without a null test, so it has to run before the window is shown.
QWidget* App::build_content(WorksheetOutput output) {
    auto* card = new QFrame(this);
    card->setObjectName("card");
    set_named_style(*card, "Card.TFrame");
    QFrame* panel = panel_frame("panel", card);
    card_layout = column_in(*card, CARD_PADDING.full);
    card_layout->addWidget(panel);

    heading = panel_frame("heading", panel);
    auto* title = label("Генератор за упражнения по КВИЛО (2. клас)", "title", heading);
    set_named_style(*title, "Title.TLabel");
    auto* description = label(DESCRIPTION, "description", heading);
    description->setWordWrap(true);
    description->setMaximumWidth(DESCRIPTION_WRAP);
    auto* heading_column = column_in(*heading, 0);
    heading_column->addWidget(title, 0, Qt::AlignLeft);
    heading_column->addSpacing(6);
    heading_column->addWidget(description);
    heading_column->addSpacing(14);
    nb = new QTabWidget(panel);
    nb->setObjectName("nb");

    auto* column = column_in(*panel, PANEL_PADDING.full);
    panel_layout = column;
    column->addWidget(heading);
    // The stretch of 1 gives the tabs the height left over, while the heading keeps what it needs.
    column->addWidget(nb, 1);

    // Made before the generation tab, whose constructor takes the label by reference.
    status = label("Готов/а.", "status", panel);
    set_named_style(*status, "Status.TLabel");
    tab_gen = new GenerationTab(template_, *status, dialogs, std::move(output), nb);
    connect(tab_gen, &GenerationTab::help_requested, this, &App::show_help);
    nb->addTab(tab_gen, GENERATION_TAB_TITLE);
    // The editor's page stands empty until the editor is built.
    nb->addTab(panel_frame("tab_ed_to_come", nb), EDITOR_TAB_TITLE);
    // Connected after both pages are added, so the first page becoming current during the set-up
    // does not run it. From then on, choosing the editor's tab builds the editor before the focus
    // is set.
    connect(nb, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == EDITOR_TAB) {
            editor_tab();
        }
        focus_shown_tab();
    });
    return card;
}

// Builds the editor on the first call and returns the same one afterwards. The early return also
// guards the file operations, which are moved into the editor and can be given away just once. The
// generation tab and the empty page must exist already, as the signals and the swap below depend
// on them.
EditorTab& App::editor_tab() {
    if (tab_ed != nullptr) {
        return *tab_ed;
    }
    tab_ed = new EditorTab(template_, dialogs, std::move(files), nb);
    // In the window's fonts and colours already while hidden, as the widgets built before the
    // window was shown are.
    tab_ed->ensurePolished();
    // The tabs work together through these signals: the editor reports applied templates, used
    // files and unapplied changes, and the generation tab can ask the editor to apply.
    connect(tab_ed, &EditorTab::template_applied, tab_gen, &GenerationTab::show_applied_template);
    connect(tab_ed, &EditorTab::template_file_used, tab_gen, &GenerationTab::keep_input);
    connect(tab_ed, &EditorTab::unapplied_changed, tab_gen, &GenerationTab::show_unapplied);
    connect(tab_gen, &GenerationTab::apply_requested, tab_ed, &EditorTab::apply_editor);
    // Both the current index and the empty page are read before the insertion, which moves the
    // empty page from index 1 to 2. If that page was the one shown, deleting it makes another tab
    // current, so the editor is selected explicitly afterwards. A currentChanged raised during the
    // swap may call editor_tab again, but tab_ed is already set and the call returns at once.
    const bool shown = nb->currentIndex() == EDITOR_TAB;
    QWidget* to_come = nb->widget(EDITOR_TAB);
    nb->insertTab(EDITOR_TAB, tab_ed, EDITOR_TAB_TITLE);
    delete to_come;
    if (shown) {
        nb->setCurrentWidget(tab_ed);
    }
    return *tab_ed;
}

void App::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // Paint events come again and again; the flag lets the first one alone schedule the rest of
    // the start.
    if (!painted) {
        painted = true;
        // Once the event loop waits with nothing to do, so that the preview's first page, which
        // waits for the same paint, comes first; in a loop that never waits, a moment later.
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &App::finish_start, Qt::SingleShotConnection);
        QTimer::singleShot(FINISH_START_AT_LATEST_MS, this, &App::finish_start);
    }
}

void App::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const bool compact = is_compact(height());
    // A hidden heading means the compact layout is in place. When hidden and compact agree the
    // layout already fits the height, and the margins are left alone. isHidden tells whether the
    // heading itself was hidden, so the test also holds while the window is not yet on screen,
    // where isVisible would be false in both layouts.
    if (heading->isHidden() == compact) {
        return;
    }
    heading->setVisible(!compact);
    const int card = compact ? CARD_PADDING.compact : CARD_PADDING.full;
    const int panel = compact ? PANEL_PADDING.compact : PANEL_PADDING.full;
    card_layout->setContentsMargins(card, card, card, card);
    panel_layout->setContentsMargins(panel, panel, panel, panel);
    // The generation tab follows the same switch, so its layout changes together with the window's
    // margins.
    tab_gen->set_compact(compact);
}

void App::finish_start() {
    // Both the event loop's signal and the timer lead here, and whichever comes second finds the
    // work done. The flag is set before the editor is built, so a call arriving during the
    // building returns too.
    if (started) {
        return;
    }
    started = true;
    // Called for its effect: it builds the editor, or does nothing if the user has already opened
    // it.
    editor_tab();
    // The icon of the window's frame and of the message boxes, which the window's own first
    // frame does not show.
    QApplication::setWindowIcon(QIcon(":/kvilo/kvilo.png"));
}

void App::show_help() {
    dialogs.information(this, "Помощ", HELP_TEXT);
}

void App::about() {
    dialogs.information(this, "За програмата", ABOUT_TEXT);
}

}  // namespace kvilo
