#include "pages/verb_pages.hpp"

#include <string>
#include <vector>

#include "pages/answer_rooms.hpp"
#include "pages/exercise_page.hpp"
#include "pages/frame.hpp"
#include "pages/task_texts.hpp"
#include "pages/text_layout.hpp"
#include "pages/text_pieces.hpp"

namespace kvilo {

namespace {

constexpr ExercisePage COPY_PAGE{"Глагол – препис и подчертаване", 1, COPY_TASK, "verb_copy_text"};
constexpr ExercisePage MIX_PAGE{"Глагол – упражнения (избор, образуване, противоположни, текст)", 2,
                                CHOOSE_TASK, "verb_choose"};

// Text inside a full-width frame keeps 0.6 cm from its edges, left and right.
constexpr double TEXT_X = MARGIN + cm(0.6);
constexpr double TEXT_W = CONTENT_W - 2 * cm(0.6);

// The copy frame holds six lines; a longer text grows it, moving the tasks under it down, and is
// set smaller only when the last ruled line would come closer than a line gap to the
// self-assessment at the foot of the page.
constexpr double COPY_FRAME_H = cm(4.2);
constexpr int COPY_LINES = 10;
constexpr double SELF_ASSESSMENT_Y = cm(1.7);
constexpr double UNDERLINE_DROP = cm(0.9);  // from the frame's bottom to the underline task
constexpr double COPY_NOTE_DROP = cm(0.8);  // from the underline task to "Препис:"
constexpr double COPY_LINES_DROP = cm(0.5);
// The lowest the copy frame may reach above the tasks under it, their lines `gap` apart.
constexpr double lowest_copy_frame_bottom(double gap) {
    return SELF_ASSESSMENT_Y + gap + (COPY_LINES - 1) * gap + COPY_LINES_DROP + COPY_NOTE_DROP +
           UNDERLINE_DROP;
}

constexpr std::size_t CHOOSE_SENTENCES = 4;
constexpr double CHOOSE_PITCH = cm(0.8);

// Tasks 3 and 4: the first word of each pair with a line for its answer, half the words in each
// column. Each takes a fixed height, however many rows it draws.
struct AnswerTask {
    int index;  // among the page's tasks, from 0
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
constexpr AnswerTask DERIVE{1,
                            3,
                            DERIVE_TASK,
                            "verb_derive",
                            "задача 3: дума",
                            8,
                            cm(0.8),
                            {VERB_COL_W, VERB_RIGHT_X, cm(2.8), cm(0.85)},
                            cm(0.8) + cm(3.4) + cm(0.5)};
constexpr AnswerTask OPPOSITE{2,
                              4,
                              OPPOSITE_TASK,
                              "verb_opp",
                              "задача 4: глагол",
                              6,
                              cm(0.85),
                              {VERB_COL_W, VERB_RIGHT_X, cm(2.5), cm(0.85)},
                              cm(0.85) + cm(2.55) + cm(0.55)};

// The gap text's frame holds four lines; a longer text grows it down to the footer and only then
// is set smaller.
constexpr double CLOZE_FRAME_H = cm(3.25);

// A "Думи за …" line in bold 11 pt in its colour, broken within the margins; returns the
// baseline `pitch` below its last line.
double draw_bank_line(PdfCanvas& c, std::string_view f_bold, Color colour, double y,
                      const std::string& text, double pitch, const FitReport& report) {
    const TextFont font{f_bold, 11};
    const std::string texts[] = {text};
    const auto layout = lay_out_list(font, texts, {MARGIN, CONTENT_W, 0, y, pitch, CONTENT_BOTTOM});
    if (!layout.fits)
        report.did_not_fit("думите за задачата не се побират на страницата");
    c.set_font(font.name, font.size);
    c.set_fill_color(colour);
    draw_list(c, font, layout);
    c.set_fill_color(BLACK);
    return layout.next_y;
}

// Task 2, under the page's first heading; returns where the next heading stands.
double draw_choose_task(const PageContext& ctx, const PageContent& content,
                        const Json& choose_items, const FitReport& report) {
    auto bank = content.item_texts(choose_items, "verb_choose", 0, "задача 2: глагол");
    // The classroom layout never prints the bank in the order of the gaps.
    if (ctx.classroom() != nullptr)
        shuffle_out_of_order(bank, ctx.rng);
    else
        ctx.rng.shuffle(bank);
    const double y = draw_bank_line(ctx.c, ctx.fonts.bold, ACCENT_BLUE, FIRST_TASK_Y - cm(0.75),
                                    "Думи за избор: " + join_texts(bank, ", "), cm(0.7), report);

    const TextFont font{ctx.fonts.reg, 11.5};
    ctx.c.set_font(font.name, font.size);
    std::vector<std::string> numbered_sentences;
    for (const auto& sentence : content.item_texts(choose_items, "verb_choose", 1,
                                                   "задача 2: изречение", CHOOSE_SENTENCES)) {
        numbered_sentences.push_back(std::to_string(numbered_sentences.size() + 1) + ") " +
                                     sentence);
    }
    numbered_sentences = with_gaps_for_bank(ctx.classroom(), font, numbered_sentences, bank);
    std::vector<std::string> verbs;
    if (ctx.answers() != nullptr) {
        verbs = content.item_texts(choose_items, "verb_choose", 0, "задача 2: глагол",
                                   CHOOSE_SENTENCES);
        numbered_sentences = with_room_for_answers(font, numbered_sentences, verbs);
    }
    // A sentence's continuation lines stand under its text, right of its number. The classroom
    // layout writes each sentence out on a line of its own under it.
    const double writing_line = ctx.classroom() != nullptr ? CLASSROOM_LINE_GAP : 0;
    const auto layout = lay_out_list(font, numbered_sentences,
                                     {MARGIN, CONTENT_W, cm(0.4), y, CHOOSE_PITCH + writing_line,
                                      CONTENT_BOTTOM + writing_line});
    if (!layout.fits)
        report.did_not_fit("изреченията на задача 2 не се побират на страницата");
    draw_list(ctx.c, font, layout);
    if (ctx.classroom() != nullptr) {
        const double drop = writing_line * layout.size / font.size;
        for (const auto& sentence : layout.texts)
            draw_lines(ctx.c, MARGIN, sentence.last_y - drop, CONTENT_W, 1);
    }
    if (ctx.answers() != nullptr)
        add_gap_answers(*ctx.answers(), font, layout, verbs);
    return layout.next_y - cm(0.2);
}

// The entries keep the heading's #111827.
double draw_answer_task(const PageContext& ctx, const PageContent& content, const AnswerTask& task,
                        const Json& items, double y, const FitReport& report) {
    task_title(ctx.c, ctx.fonts.bold, ctx.fonts.reg,
               task_number(ctx.classroom(), task.index, task.number),
               ctx.heading(task.list_name, task.text), MARGIN, y, ctx.classroom() != nullptr);
    const TextFont font{ctx.fonts.reg, 12};
    ctx.c.set_font(font.name, font.size);
    // The classroom layout's rows stand as far apart as its writing lines.
    AnswerColumns columns = task.columns;
    double height = task.height;
    if (ctx.classroom() != nullptr) {
        const double rows = static_cast<double>((task.words + 1) / 2);
        height += rows * (CLASSROOM_LINE_GAP - columns.pitch);
        columns.pitch = CLASSROOM_LINE_GAP;
    }
    const auto words = content.item_texts(items, task.list_name, 0, task.noun, task.words);
    std::vector<std::string> formed;
    if (ctx.answers() != nullptr)
        formed = content.item_texts(items, task.list_name, 1, task.noun, task.words);
    const auto lines = draw_answer_columns(ctx.c, font, with_dash(words), task.words / 2,
                                           y - task.first_row, columns, report, {}, formed);
    if (ctx.answers() != nullptr)
        add_line_answers(*ctx.answers(), font, lines, formed);
    return y - height;
}

// Task 5.
void draw_cloze_task(const PageContext& ctx, const PageContent& content, const Json& cloze_pack,
                     double y, const FitReport& report) {
    task_title(ctx.c, ctx.fonts.bold, ctx.fonts.reg, task_number(ctx.classroom(), 3, 5),
               ctx.heading("verb_cloze", CLOZE_TASK), MARGIN, y, ctx.classroom() != nullptr);
    // Printed in the plan's order: the template's, or shuffled in the classroom layout.
    const auto bank =
        content.texts(member_or_null(cloze_pack, "bank"), "verb_cloze.bank", "задача 5: дума");
    y = draw_bank_line(ctx.c, ctx.fonts.bold, ACCENT_TEAL, y - cm(0.7),
                       "Думи за допълване: " + join_texts(bank, ", "), cm(0.65), report);

    const double frame_bottom = y - CLOZE_FRAME_H;
    if (frame_bottom < CONTENT_BOTTOM)
        report.did_not_fit("задачите не се побират на страницата");
    const TextFont font{ctx.fonts.reg, 11.5};
    const auto& text = content.text(member_or_null(cloze_pack, "text"), "verb_cloze.text");
    const ListRoom room{TEXT_X,      TEXT_W,  0,
                        y - cm(0.6), cm(0.7), frame_bottom + FRAME_INNER_PADDING};
    auto lines = with_gaps_for_bank(ctx.classroom(), font, split_text(text, '\n'), bank);
    std::vector<std::string> gap_answers;
    if (ctx.answers() != nullptr) {
        gap_answers =
            content.texts(member_or_null(cloze_pack, "ans"), "verb_cloze.ans", "задача 5: отговор");
        lines = with_room_for_answers(font, lines, gap_answers);
    }
    const auto layout =
        lay_out_growing_list(font, lines, room, CONTENT_BOTTOM + FRAME_INNER_PADDING);
    const double growth = room.bottom - layout.bottom;
    draw_box(ctx.c, MARGIN, frame_bottom - growth, CONTENT_W, CLOZE_FRAME_H + growth, 12,
             ACCENT_TEAL);
    ctx.c.set_font(font.name, font.size);
    if (!layout.fits)
        report.did_not_fit("текстът на задача 5 не се побира в рамката");
    draw_list(ctx.c, font, layout);
    if (ctx.answers() != nullptr)
        add_gap_answers(*ctx.answers(), font, layout, gap_answers);
}

}  // namespace

void page_verb_copy_underline(const PageContext& ctx, const PageAt& at, const Json& text) {
    const auto content = open_exercise_page(ctx, COPY_PAGE, at);
    // The template lists no verbs of the text to underline.
    if (ctx.answers() != nullptr)
        ctx.answers()->none_in_template = true;

    const double frame_top = FIRST_TASK_Y - cm(0.8);
    const double frame_bottom = frame_top - COPY_FRAME_H;
    const double gap = line_gap(ctx.classroom(), DEFAULT_LINE_GAP);
    const TextFont font{ctx.fonts.reg, 11.5};
    const ListRoom room{
        TEXT_X, TEXT_W, 0, frame_top - cm(0.8), cm(0.62), frame_bottom + FRAME_INNER_PADDING};
    const auto layout =
        lay_out_growing_list(font, split_text(content.text(text, "verb_copy_text"), '\n'), room,
                             lowest_copy_frame_bottom(gap) + FRAME_INNER_PADDING);
    const double growth = room.bottom - layout.bottom;
    ctx.c.set_font(font.name, font.size);
    ctx.c.set_fill_color(TEXT_INK);
    draw_box(ctx.c, MARGIN, frame_bottom - growth, CONTENT_W, COPY_FRAME_H + growth, 12,
             ACCENT_TEAL);
    if (!layout.fits)
        page_report(ctx, COPY_PAGE, at).did_not_fit("текстът за преписване не се побира в рамката");
    draw_list(ctx.c, font, layout);
    ctx.c.set_fill_color(BLACK);

    // Task 2 carries its number in its text: one bold string, not a task heading.
    const double underline_y = frame_top - COPY_FRAME_H - growth - UNDERLINE_DROP;
    draw_coloured_text(
        ctx.c, ctx.fonts.bold, 12, HEADING_INK, MARGIN, underline_y,
        std::to_string(task_number(ctx.classroom(), 1, 2)) + ". " + std::string(UNDERLINE_TASK));

    const double copy_y = underline_y - COPY_NOTE_DROP;
    draw_note(ctx.c, ctx.fonts.reg, copy_y, "Препис:");
    draw_lines(ctx.c, MARGIN, copy_y - COPY_LINES_DROP, CONTENT_W, COPY_LINES, gap);

    draw_note(ctx.c, ctx.fonts.reg, SELF_ASSESSMENT_Y,
              "Оцени работата си:  Отлично  /  Много добре  /  Добре  /  Трябва още упражнения");
}

void page_verb_mix(const PageContext& ctx, const PageAt& at, const Json& choose_items,
                   const Json& derive_items, const Json& opp_items, const Json& cloze_pack) {
    const auto content = open_exercise_page(ctx, MIX_PAGE, at);
    const FitReport report = page_report(ctx, MIX_PAGE, at);
    double y = draw_choose_task(ctx, content, choose_items, report);
    y = draw_answer_task(ctx, content, DERIVE, derive_items, y, report);
    y = draw_answer_task(ctx, content, OPPOSITE, opp_items, y, report);
    draw_cloze_task(ctx, content, cloze_pack, y, report);
}

}  // namespace kvilo
