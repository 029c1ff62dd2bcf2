/*
 * Builds a tree of titles beside a stack of pages and keeps both in step with the document. The
 * constructor makes the pages in order; add_page opens a section, and the helpers called after it
 * put their editors on that page and record them in sections.back(). A section's index is also its
 * page's index in the stack, which the navigation relies on. When the document reports a change,
 * follow_document rewrites the validation line and then colours the titles from the parts recorded
 * in their sections.
 */
#include "app/tables/tables_view.hpp"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "app/tables/choice_delegate.hpp"
#include "app/tables/headings_editor.hpp"
#include "app/tables/optional_part.hpp"
#include "app/tables/ortho_letters.hpp"
#include "app/tables/pool_editor.hpp"
#include "app/tables/pool_names.hpp"
#include "app/tables/pool_shapes.hpp"
#include "app/tables/sheet_table.hpp"
#include "app/tables/template_document.hpp"
#include "app/tables/text_box.hpp"
#include "template/validate.hpp"

namespace kvilo {

namespace {

// Wide enough for the longest title, "Знаци в края на изречението", beside the scroll bar.
constexpr int NAV_WIDTH = 270;
// Colours of the titles in the tree, chosen in follow_document.
const QColor SHORT_COLOR("#B91C1C");
const QColor LEFT_OUT_COLOR("#64748B");
// Styles of the validation line, for a template that passes and for one that does not.
constexpr const char* VALID_STYLE = "color: #4ADE80; font-weight: bold;";
constexpr const char* INVALID_STYLE = "color: #F87171; font-weight: bold;";

// The row and history buttons, on the tab's dark panel.
constexpr const char* TABLES_STYLE = R"(
QPushButton, QToolButton {
    background: #334155; color: white; border: none; border-radius: 3px; padding: 3px 8px;
}
QPushButton:checked { background: #2563EB; }
QPushButton:disabled, QToolButton:disabled { color: #64748B; }
)";

// How a validation message names a level's member or the questions: "level1.match_pool".
std::string member_path(const Place& place) {
    // The place must not be empty. Names past the second are dropped: {"level1", "filltext",
    // "sent"} gives "level1.filltext", and {"questions"} gives "questions".
    std::string path = place.front();
    if (place.size() > 1) {
        path += "." + place[1];
    }
    return path;
}

// A level's member as a place in the template.
Place at(const std::string& level, const char* member, const char* field = nullptr) {
    Place place{level, member};
    if (field != nullptr) {
        place.emplace_back(field);
    }
    return place;
}

}  // namespace

// The pages are built before the signals are connected, so the handlers do not run on a
// half-filled list of sections.
TablesView::TablesView(TemplateDocument& document, QWidget* parent)
    : QWidget(parent),
      document(document),
      validation(new QLabel(this)),
      nav(new QTreeWidget(this)),
      pages(new QStackedWidget(this)) {
    setObjectName("tables");
    validation->setObjectName("tables_validation");
    validation->setWordWrap(true);
    nav->setObjectName("tables_nav");
    nav->setHeaderHidden(true);
    nav->setFixedWidth(NAV_WIDTH);
    nav->setIndentation(14);
    pages->setObjectName("tables_pages");
    setStyleSheet(TABLES_STYLE);

    QBoxLayout* questions = add_page(nullptr, "Въпроси (двете нива)");
    add_pool(*questions, text_list({"questions"}, "Въпрос"), "Въпросите на задачата за свързване",
             LEAST_QUESTIONS);
    build_level("level1", "Ниво 1 (по-лесно)");
    build_level("level2", "Ниво 2 (по-трудно)");
    add_headings();
    nav->expandAll();
    // The questions page was added first, so it is at index 0 in both the sections and the stack,
    // and the stack already shows it. No handler is needed for this first choice.
    nav->setCurrentItem(sections.front().item);

    auto* head = new QHBoxLayout;
    head->addWidget(validation, 1);
    head->addWidget(build_history_buttons());
    auto* body = new QHBoxLayout;
    body->setSpacing(10);
    body->addWidget(nav);
    body->addWidget(pages, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 0);
    column->addLayout(head);
    column->addLayout(body, 1);

    // A level's own title belongs to no section, so nothing matches it and the page stays as it
    // is.
    connect(nav, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (sections[i].item == item) {
                pages->setCurrentIndex(static_cast<int>(i));
            }
        }
    });
    // The reverse direction, for a page changed through the stack itself. The two handlers do not
    // chase each other, because Qt sends these signals only when the current item or page really
    // changes.
    connect(pages, &QStackedWidget::currentChanged, this,
            [this](int page) { nav->setCurrentItem(sections[page].item); });
    connect(&document, &TemplateDocument::changed, this, &TablesView::follow_document);
    // The signal tells of later changes only; this call shows the state the document is in now.
    follow_document();
}

QWidget* TablesView::build_history_buttons() {
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Actions made by the undo stack enable and disable themselves with it, and put the name of
    // the edit they would undo or redo after the given word.
    QAction* undo = document.history().createUndoAction(this, "Отмени");
    QAction* redo = document.history().createRedoAction(this, "Върни");
    undo->setObjectName("tables_undo");
    redo->setObjectName("tables_redo");
    undo->setShortcuts(undo_keys());
    redo->setShortcuts(redo_keys());
    for (QAction* action : {undo, redo}) {
        // The shortcut works while the focus is in this view or a widget inside it. For that the
        // action has to be added to the view itself as well; the button alone would tie it to the
        // button's own place.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        auto* button = new QToolButton(buttons);
        button->setDefaultAction(action);
        button->setObjectName(action->objectName() + "_button");
        row->addWidget(button);
    }
    return buttons;
}

void TablesView::build_level(const std::string& level, const QString& label) {
    auto* level_item = new QTreeWidgetItem(nav, {label});
    // Enabled but not selectable: the title of a level groups its pages and has no page of its
    // own.
    level_item->setFlags(Qt::ItemIsEnabled);
    QFont bold = level_item->font(0);
    bold.setBold(true);
    level_item->setFont(0, bold);

    QBoxLayout* page = add_page(level_item, pool_title("match_pool"));
    PoolEditor* match = add_pool(*page, match_list(at(level, "match_pool")), "Думи и вид на думата",
                                 least_entries("match_pool"));
    // The tags are read from the document when the delegate asks for them, so they follow later
    // edits. A view does not own its delegates, so the editor is made the parent and deletes it.
    match->table().setItemDelegateForColumn(
        1, new ChoiceDelegate(
               "tag_choice", [this](const QModelIndex&) { return tag_choices(document.json()); },
               match));

    page = add_page(level_item, pool_title("number_pairs"));
    add_pool(*page, pair_list(at(level, "number_pairs"), "Единствено число", "Множествено число"),
             "Двойки думи", least_entries("number_pairs"));

    page = add_page(level_item, pool_title("ortho_words"));
    PoolEditor* ortho = add_pool(*page, ortho_list(at(level, "ortho_words")),
                                 "Думи с липсваща буква", least_entries("ortho_words"));
    // Placed under the pool on the same page, but not recorded in the section, so it adds nothing
    // to the page's counts or colour.
    page->addWidget(new OrthoLetters(*ortho, page->parentWidget()));

    page = add_page(level_item, pool_title("filltext"));
    add_pool(*page, sentence_list(at(level, "filltext", "sent"), "Изречение с празно място"),
             "Изречения", least_entries("filltext", "sent"));
    add_bank_and_answers(*page, level, "filltext", "Дума", "Банка думи");

    page = add_page(level_item, pool_title("order_sentences"));
    add_pool(*page, order_list(at(level, "order_sentences")), "Изречения",
             least_entries("order_sentences"));

    page = add_page(level_item, pool_title("crossword"));
    add_pool(*page, crossword_list(at(level, "crossword")), "Думи и описания",
             least_entries("crossword"));

    page = add_page(level_item, pool_title("verb_copy_text"));
    add_text(*page, at(level, "verb_copy_text"), "Текст за преписване", LEAST_COPY_TEXT_CHARS);

    page = add_page(level_item, pool_title("verb_choose"));
    add_pool(*page, verb_sentence_list(at(level, "verb_choose")), "Глаголи и изречения",
             least_entries("verb_choose"));

    page = add_page(level_item, pool_title("verb_derive"));
    add_pool(*page, pair_list(at(level, "verb_derive"), "Дума", "Глагол"), "Думи и глаголи",
             least_entries("verb_derive"));

    page = add_page(level_item, pool_title("verb_opp"));
    add_pool(*page, pair_list(at(level, "verb_opp"), "Глагол", "Противоположен глагол"),
             "Двойки глаголи", least_entries("verb_opp"));

    page = add_page(level_item, pool_title("verb_cloze"));
    add_text(*page, at(level, "verb_cloze", "text"), "Текст с празни места", 0);
    // These lists join the section of the text above them, so the page's title is coloured from
    // all three parts together.
    add_bank_and_answers(*page, level, "verb_cloze", "Глагол", "Банка глаголи");

    add_optional_pool(level_item, end_mark_list(at(level, "sentence_marks")),
                      "Изречения със знак в края");
    add_optional_pool(level_item, syllable_list(at(level, "syllables")),
                      "Думи, разделени на срички с тире");
    add_optional_pool(level_item, capital_list(at(level, "capitals")),
                      "Изречения, написани с главните букви");
    PoolEditor* genders = add_optional_pool(level_item, gender_list(at(level, "gender_nouns")),
                                            "Съществителни и техният род");
    genders->table().setItemDelegateForColumn(
        1, new ChoiceDelegate(
               "gender_choice", [](const QModelIndex&) { return gender_choices(); }, genders));
    add_word_pairs(level_item, level);
}

PoolEditor* TablesView::add_optional_pool(QTreeWidgetItem* level_item, PoolShape shape,
                                          const QString& heading) {
    // The place is copied, and the blank row below too, because shape is moved into the editor
    // before they are used.
    const Place place = shape.place;
    const QString name = pool_title(place.back());
    QBoxLayout* page = add_page(level_item, name);
    // The member starts as a list with one blank row, not as an empty list.
    Json blank = Json::array({shape.blank});
    // An entry a list holds at least: one.
    auto* pool = new PoolEditor(document, std::move(shape), heading, 1, pages);
    pool->setFocusProxy(&pool->table());
    // The pool is passed twice: as the widget that edits the member and as the part that is
    // counted.
    add_optional(*page, place, name, std::move(blank), *pool, *pool);
    return pool;
}

void TablesView::add_word_pairs(QTreeWidgetItem* level_item, const std::string& level) {
    const QString name = pool_title("word_pairs");
    QBoxLayout* page = add_page(level_item, name);
    auto* body = new QWidget(pages);
    // text_boxes is raised before use, so the first box of the view gets number 1 and no two boxes
    // share a number.
    auto* heading = new TextBox(document, at(level, "word_pairs", "heading"),
                                "Заглавие на задачата", 0, ++text_boxes, body);
    heading->keep_one_line();
    auto* pairs = new PoolEditor(
        document, pair_list(at(level, "word_pairs", "pairs"), "Първа дума", "Втора дума"),
        "Двойки думи", 1, body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading);
    column->addWidget(pairs, 1);
    body->setFocusProxy(&heading->box());
    // The inner arrays are spelled out because the Json library reads a braced list of pairs that
    // begin with a string as an object. This gives {"heading": "", "pairs": [["", ""]]}.
    const Json blank = {{"heading", ""}, {"pairs", Json::array({Json::array({"", ""})})}};
    // The body holds both editors, but the count comes from the pairs. Neither editor is recorded
    // by itself; the section gets the optional part around them.
    add_optional(*page, at(level, "word_pairs"), name, blank, *body, *pairs);
}

void TablesView::add_headings() {
    const QString name = "Заглавия на задачите";
    QBoxLayout* page = add_page(nullptr, name);
    auto* headings = new HeadingsEditor(document, pages);
    // Once added, the member is an object with one empty heading, under the first name of
    // headed_pools, which therefore must not be empty.
    add_optional(*page, {"headings"}, name, Json::object({{headed_pools().front(), ""}}), *headings,
                 *headings);
}

// Needs the page's section to be the last one, so add_page comes first. The section records the
// wrapping OptionalPart, not the body, and so asks that wrapper whether the member is left out.
void TablesView::add_optional(QBoxLayout& page, const Place& place, const QString& name, Json blank,
                              QWidget& body, const CountedPart& counted) {
    sections.back().paths.push_back(member_path(place));
    auto* part = new OptionalPart(document, place, name, std::move(blank), body, counted, pages);
    page.addWidget(part, 1);
    sections.back().parts.push_back(part);
}

QBoxLayout* TablesView::add_page(QTreeWidgetItem* parent, const QString& title) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent, {title})
                                   : new QTreeWidgetItem(nav, {title});
    // The section and the stack's page are added together, which keeps their indexes equal; a page
    // added to the stack elsewhere would break the navigation. The object name uses the same
    // index, from tables_page_0 on.
    sections.push_back({item, {}, {}});
    auto* page = new QWidget(pages);
    page->setObjectName(QString("tables_page_%1").arg(sections.size() - 1));
    pages->addWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return column;
}

PoolEditor* TablesView::add_pool(QBoxLayout& into, PoolShape shape, const QString& heading,
                                 std::size_t least) {
    // The path is taken before shape is moved into the editor. As in the other helpers, it goes to
    // the section opened last, whatever layout the editor is put into.
    sections.back().paths.push_back(member_path(shape.place));
    auto* pool = new PoolEditor(document, std::move(shape), heading, least, pages);
    into.addWidget(pool, 1);
    sections.back().parts.push_back(pool);
    return pool;
}

void TablesView::add_bank_and_answers(QBoxLayout& page, const std::string& level,
                                      const char* member, const QString& word,
                                      const QString& bank) {
    // The row is put into the page before it is filled, and both pools share the height left over
    // there.
    auto* lists = new QHBoxLayout;
    page.addLayout(lists, 1);
    add_pool(*lists, text_list(at(level, member, "bank"), word), bank,
             least_entries(member, "bank"));
    add_pool(*lists, text_list(at(level, member, "ans"), "Отговор"), "Отговори",
             least_entries(member, "ans"));
}

void TablesView::add_text(QBoxLayout& into, Place place, const QString& heading,
                          std::size_t least) {
    sections.back().paths.push_back(member_path(place));
    auto* text = new TextBox(document, std::move(place), heading, least, ++text_boxes, pages);
    into.addWidget(text, 1);
    sections.back().parts.push_back(text);
}

// Puts the title in place of the path: "level1.match_pool трябва…" becomes the level's title, " ›
// ", the page's title, ": " and "трябва…". A message that starts with no known path comes back
// unchanged.
QString TablesView::in_section_words(const std::string& message) const {
    for (const auto& [item, parts, paths] : sections) {
        QString title = item->text(0);
        if (item->parent() != nullptr) {
            title = item->parent()->text(0) + " › " + title;
        }
        for (const std::string& path : paths) {
            // "level1.match_pool трябва…", "level1.syllables, ред 2: …", "headings: няма…",
            // "Полето questions трябва…"
            for (const std::string& lead :
                 {path + " ", path + ", ", path + ": ", "Полето " + path + " "}) {
                if (message.starts_with(lead)) {
                    return title + ": " + QString::fromStdString(message.substr(lead.size()));
                }
            }
        }
    }
    return QString::fromStdString(message);
}

void TablesView::show_unread() {
    validation->setText("Чета текста…");
    // Drops the colour of the last result, which no longer speaks for the text being read. The
    // next follow_document sets it again.
    validation->setStyleSheet(QString());
}

void TablesView::follow_document() {
    const auto& [ok, msg] = document.validation();
    validation->setText(in_section_words(msg));
    validation->setStyleSheet(ok ? VALID_STYLE : INVALID_STYLE);
    for (const auto& [item, parts, paths] : sections) {
        bool short_part = false;
        // A page counts as left out when all its parts are, so one part still present keeps it
        // from turning grey. Starting from !parts.empty() keeps a page without parts from passing
        // as left out.
        bool left_out = !parts.empty();
        QStringList counts;
        for (const CountedPart* part : parts) {
            short_part = short_part || part->is_short();
            left_out = left_out && part->left_out();
            counts << count_text(*part);
        }
        // Red where words are missing; grey where the template leaves the page out.
        QBrush colour;
        // Missing words come before left out, so a page to which both apply turns red. With
        // neither, the brush stays empty and the title returns to the tree's own colour.
        if (short_part) {
            colour = QBrush(SHORT_COLOR);
        } else if (left_out) {
            colour = QBrush(LEFT_OUT_COLOR);
        }
        item->setForeground(0, colour);
        item->setToolTip(0, counts.join(", "));
    }
}

}  // namespace kvilo
