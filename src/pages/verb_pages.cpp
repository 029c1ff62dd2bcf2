#include "pages/verb_pages.hpp"

#include <string>
#include <vector>

#include "pages/exercise_page.hpp"
#include "pages/frame.hpp"
#include "pages/text_layout.hpp"
#include "pages/text_pieces.hpp"

namespace kvilo {

namespace {

constexpr ExercisePage COPY_PAGE{"Глагол – препис и подчертаване", 1,
                                 "Препиши текста вярно и красиво."};
constexpr ExercisePage MIX_PAGE{"Глагол – упражнения (избор, образуване, противоположни, текст)", 2,
                                "Избери подходящ глагол за всяко изречение. Напиши изреченията."};

constexpr double TEXT_X = MARGIN + cm(0.6);

// The copy frame holds six lines; a seventh falls below it, over what follows.
constexpr double COPY_FRAME_H = cm(4.2);
constexpr int COPY_LINES = 10;
constexpr double SELF_ASSESSMENT_Y = cm(1.7);

constexpr std::size_t CHOOSE_SENTENCES = 4;
constexpr double CHOOSE_PITCH = cm(0.8);

// Tasks 3 and 4: the first word of each pair with a line for its answer, half the words in each
// column. Each takes a fixed height, however many rows it draws.
struct AnswerTask {
    int number;
    std::string_view text;
    std::string_view list_name;
    std::string_view noun;
    std::size_t words;
    double first_row;  // below the heading
    AnswerColumns columns;
    double height;  // from this heading to the next
};

constexpr double VERB_COL_GAP = cm(2.2);
constexpr double VERB_COL_W = (CONTENT_W - VERB_COL_GAP) / 2;
constexpr double VERB_RIGHT_X = MARGIN + VERB_COL_W + VERB_COL_GAP;
constexpr AnswerTask DERIVE_TASK{3,
                                 "Образувай глаголи от думите.",
                                 "verb_derive",
                                 "задача 3: дума",
                                 8,
                                 cm(0.8),
                                 {VERB_COL_W, VERB_RIGHT_X, cm(2.8), cm(0.85)},
                                 cm(0.8) + cm(3.4) + cm(0.5)};
constexpr AnswerTask OPPOSITE_TASK{4,
                                   "Напиши глаголи с противоположно значение.",
                                   "verb_opp",
                                   "задача 4: глагол",
                                   6,
                                   cm(0.85),
                                   {VERB_COL_W, VERB_RIGHT_X, cm(2.5), cm(0.85)},
                                   cm(0.85) + cm(2.55) + cm(0.55)};

// The gap text's frame holds four lines; a fifth falls below it.
constexpr double CLOZE_FRAME_H = cm(3.25);

// Task 2, under the page's first heading; returns where the next heading stands.
double draw_choose_task(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                        const PageContent& content, const Json& choose_items, RandomSource& rng) {
    double y = FIRST_TASK_Y - cm(0.75);
    auto bank = content.item_texts(choose_items, "verb_choose", 0, "задача 2: глагол");
    rng.shuffle(bank);
    draw_coloured_text(c, f_bold, 11, ACCENT_BLUE, MARGIN, y,
                       "Думи за избор: " + join_texts(bank, ", "));

    y -= cm(0.7);
    c.set_font(f_reg, 11.5);
    std::vector<std::string> numbered_sentences;
    for (const auto& sentence : content.item_texts(choose_items, "verb_choose", 1,
                                                   "задача 2: изречение", CHOOSE_SENTENCES)) {
        numbered_sentences.push_back(std::to_string(numbered_sentences.size() + 1) + ") " +
                                     sentence);
    }
    draw_text_list(c, numbered_sentences, MARGIN, y, CHOOSE_PITCH);
    return y - numbered_sentences.size() * CHOOSE_PITCH - cm(0.2);
}

// The entries keep the heading's #111827.
double draw_answer_task(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                        const PageContent& content, const AnswerTask& task, const Json& items,
                        double y) {
    task_title(c, f_bold, f_reg, task.number, task.text, MARGIN, y);
    c.set_font(f_reg, 12);
    const auto words = content.item_texts(items, task.list_name, 0, task.noun, task.words);
    draw_answer_columns(c, with_dash(words), task.words / 2, y - task.first_row, task.columns);
    return y - task.height;
}

// Task 5.
void draw_cloze_task(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                     const PageContent& content, const Json& cloze_pack, double y) {
    task_title(c, f_bold, f_reg, 5, "Прочети текста. Попълни празните места с подходящите глаголи.",
               MARGIN, y);
    y -= cm(0.7);
    // Printed in the template's order: only the first bank is shuffled.
    const auto bank =
        content.texts(member_or_null(cloze_pack, "bank"), "verb_cloze.bank", "задача 5: дума");
    draw_coloured_text(c, f_bold, 11, ACCENT_TEAL, MARGIN, y,
                       "Думи за допълване: " + join_texts(bank, ", "));

    y -= cm(0.65);
    draw_box(c, MARGIN, y - CLOZE_FRAME_H, CONTENT_W, CLOZE_FRAME_H, 12, ACCENT_TEAL);
    c.set_font(f_reg, 11.5);
    const auto& text = content.text(member_or_null(cloze_pack, "text"), "verb_cloze.text");
    draw_text_list(c, split_text(text, '\n'), TEXT_X, y - cm(0.6), cm(0.7));
}

}  // namespace

void page_verb_copy_underline(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                              std::string_view level_label, int pn, int total, const Json& text) {
    const auto content = open_exercise_page(c, f_reg, f_bold, COPY_PAGE, level_label, pn, total);

    const double frame_top = FIRST_TASK_Y - cm(0.8);
    c.set_font(f_reg, 11.5);
    c.set_fill_color(TEXT_INK);
    draw_box(c, MARGIN, frame_top - COPY_FRAME_H, CONTENT_W, COPY_FRAME_H, 12, ACCENT_TEAL);
    draw_text_list(c, split_text(content.text(text, "verb_copy_text"), '\n'), TEXT_X,
                   frame_top - cm(0.8), cm(0.62));
    c.set_fill_color(BLACK);

    // Task 2 carries its number in its text: one bold string, not a task heading.
    const double underline_y = frame_top - COPY_FRAME_H - cm(0.9);
    draw_coloured_text(c, f_bold, 12, HEADING_INK, MARGIN, underline_y,
                       "2. Подчертай глаголите с две черти ( // ).");

    const double copy_y = underline_y - cm(0.8);
    draw_note(c, f_reg, copy_y, "Препис:");
    draw_lines(c, MARGIN, copy_y - cm(0.5), CONTENT_W, COPY_LINES);

    draw_note(c, f_reg, SELF_ASSESSMENT_Y,
              "Оцени работата си:  Отлично  /  Много добре  /  Добре  /  Трябва още упражнения");
}

void page_verb_mix(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                   std::string_view level_label, int pn, int total, const Json& choose_items,
                   const Json& derive_items, const Json& opp_items, const Json& cloze_pack,
                   RandomSource& rng) {
    const auto content = open_exercise_page(c, f_reg, f_bold, MIX_PAGE, level_label, pn, total);
    double y = draw_choose_task(c, f_reg, f_bold, content, choose_items, rng);
    y = draw_answer_task(c, f_reg, f_bold, content, DERIVE_TASK, derive_items, y);
    y = draw_answer_task(c, f_reg, f_bold, content, OPPOSITE_TASK, opp_items, y);
    draw_cloze_task(c, f_reg, f_bold, content, cloze_pack, y);
}

}  // namespace kvilo
