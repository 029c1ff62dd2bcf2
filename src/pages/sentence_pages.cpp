#include "pages/sentence_pages.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "pages/answer_rooms.hpp"
#include "pages/exercise_page.hpp"
#include "pages/frame.hpp"
#include "pages/task_texts.hpp"
#include "pages/text_layout.hpp"
#include "template/entry_forms.hpp"

namespace kvilo {

namespace {

constexpr ExercisePage MARKS_PAGE{"Знаци в края на изречението", 1, MARKS_TASK, "sentence_marks"};
constexpr ExercisePage CAPITALS_PAGE{"Главни букви", 1, CAPITALS_TASK, "capitals"};

// Each sentence stands right of its number, "1)", in a row of its own.
constexpr double NUMBER_SIZE = 12;  // pt
constexpr double SENTENCE_SIZE = 14;
constexpr double SENTENCE_X = MARGIN + cm(0.8);
constexpr double ROWS_TOP = FIRST_TASK_Y - cm(1.4);

// The end-mark page: a sentence, and 0.25 cm after its last letter a box for its marks.
constexpr double MARKS_PITCH = cm(2.0);
constexpr double MARK_BOX = cm(0.9);
constexpr double MARK_BOX_GAP = cm(0.25);
constexpr double MARK_BOX_BELOW_BASELINE = cm(0.3);
constexpr double MARK_BOX_RADIUS = 3;  // pt
constexpr double MARK_SIZE = 16;       // pt, as the solved copy writes it
constexpr double MARKS_ROOM = PAGE_W - MARGIN - SENTENCE_X - MARK_BOX_GAP - MARK_BOX;

// The capitals page: a sentence, its copy line below it, and the next sentence below that.
constexpr double CAPITALS_PITCH = cm(3.0);
constexpr double COPY_LINE_DROP = cm(1.3);
constexpr double CAPITALS_ROOM = PAGE_W - MARGIN - SENTENCE_X;

// Draws "n)" and the sentence of row `row` at its baseline, set smaller when wider than `room`;
// returns how wide the sentence stands.
double draw_numbered_row(const PageContext& ctx, std::size_t row, double baseline,
                         const std::string& sentence, double room, const FitReport& report) {
    draw_coloured_text(ctx.c, ctx.fonts.bold, NUMBER_SIZE, HEADING_INK, MARGIN, baseline,
                       std::to_string(row + 1) + ")");
    const TextFont font{ctx.fonts.reg, SENTENCE_SIZE};
    ctx.c.set_font(font.name, font.size);
    ctx.c.set_fill_color(TEXT_INK);
    draw_in_room(ctx.c, font, Anchor::left, SENTENCE_X, baseline, sentence, room, report);
    ctx.c.set_fill_color(BLACK);
    return std::min(width_of(font, sentence), room);
}

}  // namespace

void page_sentence_marks(const PageContext& ctx, const PageAt& at, const Json& sentences) {
    const auto content = open_exercise_page(ctx, MARKS_PAGE, at);
    const FitReport report = page_report(ctx, MARKS_PAGE, at);
    const auto texts = content.texts(sentences, "sentence_marks", "изречение");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double baseline = ROWS_TOP - static_cast<double>(i) * MARKS_PITCH;
        const auto [sentence, mark] = split_end_mark(texts[i]);
        const double box_x =
            SENTENCE_X +
            draw_numbered_row(ctx, i, baseline, std::string(sentence), MARKS_ROOM, report) +
            MARK_BOX_GAP;
        draw_box(ctx.c, box_x, baseline - MARK_BOX_BELOW_BASELINE, MARK_BOX, MARK_BOX,
                 MARK_BOX_RADIUS);
        if (ctx.answers() != nullptr) {
            ctx.answers()->texts.push_back({std::string(mark),
                                            {ctx.fonts.reg, MARK_SIZE},
                                            Anchor::centre,
                                            box_x + MARK_BOX / 2,
                                            baseline,
                                            MARK_BOX});
        }
    }
}

void page_capitals(const PageContext& ctx, const PageAt& at, const Json& sentences) {
    const auto content = open_exercise_page(ctx, CAPITALS_PAGE, at);
    const FitReport report = page_report(ctx, CAPITALS_PAGE, at);
    const auto texts = content.texts(sentences, "capitals", "изречение");
    std::vector<AnswerLine> lines;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double baseline = ROWS_TOP - static_cast<double>(i) * CAPITALS_PITCH;
        draw_numbered_row(ctx, i, baseline, lower_case(texts[i]), CAPITALS_ROOM, report);
        const double line_y = baseline - COPY_LINE_DROP;
        draw_lines(ctx.c, SENTENCE_X, line_y, CAPITALS_ROOM, 1);
        lines.push_back({SENTENCE_X, SENTENCE_SIZE, baseline, SENTENCE_X, PAGE_W - MARGIN, line_y});
    }
    if (ctx.answers() != nullptr)
        add_line_answers(*ctx.answers(), {ctx.fonts.reg, SENTENCE_SIZE}, lines, texts);
}

}  // namespace kvilo
