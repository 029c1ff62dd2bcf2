/*
 * Draws a matching exercise in one pass over the pairs, placing a left word, a right word and
 * their two dots on each row. The right column follows the pack's `right` list, and the same pass
 * notes the height at which each pair's second word landed. On a solved copy a second pass turns
 * those heights into links from dot to dot.
 */
#include "pages/word_pairs_page.hpp"

#include <string>
#include <vector>

#include "generator/page_text.hpp"
#include "pages/answer_rooms.hpp"
#include "pages/exercise_page.hpp"
#include "pages/frame.hpp"
#include "pages/text_layout.hpp"

namespace kvilo {

namespace {

constexpr std::string_view PAIRS_SUBTITLE = "Думи по двойки";

// Two columns of words 6 cm wide at the margins; the dots stand 0.5 cm inside them, and the
// pupil joins them across the 4.6 cm between.
constexpr double WORD_SIZE = 14;  // pt
constexpr double PAIRS_TOP = FIRST_TASK_Y - cm(1.5);
constexpr double PAIRS_PITCH = cm(1.5);
constexpr double COLUMN_W = cm(6.0);
constexpr double DOT_SPACE = cm(0.5);
constexpr double LEFT_DOT_X = MARGIN + COLUMN_W + DOT_SPACE;
constexpr double RIGHT_WORD_X = PAGE_W - MARGIN - COLUMN_W;
constexpr double RIGHT_DOT_X = RIGHT_WORD_X - DOT_SPACE;
constexpr double DOT_RADIUS = 2.5;      // pt
constexpr double DOT_RAISE = cm(0.17);  // above the baseline, about the middle of a small letter

void draw_dot(PdfCanvas& c, double x, double baseline) {
    // The corner radius is half the side of the 5 pt square, which makes it a circle centred on x.
    c.round_rect(x - DOT_RADIUS, baseline + DOT_RAISE - DOT_RADIUS, 2 * DOT_RADIUS, 2 * DOT_RADIUS,
                 DOT_RADIUS, false, true);
}

}  // namespace

void page_word_pairs(const PageContext& ctx, const PageAt& at, const Json& pack) {
    const Json& heading = member_or_null(pack, "heading");
    const PageContent content(PAIRS_SUBTITLE, at.level_label);
    const ExercisePage page{PAIRS_SUBTITLE, 1, content.text(heading, "word_pairs.heading"), ""};
    open_exercise_page(ctx, page, at);
    const FitReport report = page_report(ctx, page, at);
    const Json& pairs = member_or_null(pack, "pairs");
    const auto left = content.item_texts(pairs, "word_pairs.pairs", 0, "дума");
    const auto right = content.item_texts(pairs, "word_pairs.pairs", 1, "дума");
    const Json& order = member_or_null(pack, "right");

    const TextFont font{ctx.fonts.reg, WORD_SIZE};
    ctx.c.set_font(font.name, font.size);
    ctx.c.set_fill_color(TEXT_INK);
    // Indexed by pair, not by row: the inverse of `order`. With `order` 2, 0, 1 the top row shows
    // pair 2's second word, so right_row[2] is the top baseline and right_row[0] the second.
    std::vector<double> right_row(left.size());
    for (std::size_t row = 0; row < left.size(); ++row) {
        const double baseline = PAIRS_TOP - static_cast<double>(row) * PAIRS_PITCH;
        // Rows past the end of `order` show their own pair's word; an index beyond the pairs
        // throws at the `at` calls below.
        const std::size_t shown = row < order.size() ? order[row].get<std::size_t>() : row;
        right_row.at(shown) = baseline;
        draw_in_room(ctx.c, font, Anchor::left, MARGIN, baseline, left[row], COLUMN_W, report);
        draw_in_room(ctx.c, font, Anchor::left, RIGHT_WORD_X, baseline, right.at(shown), COLUMN_W,
                     report);
        draw_dot(ctx.c, LEFT_DOT_X, baseline);
        draw_dot(ctx.c, RIGHT_DOT_X, baseline);
    }
    ctx.c.set_fill_color(BLACK);
    if (ctx.answers() == nullptr)
        return;
    // Needs the finished `right_row`, since a pair's second word may stand lower than its first.
    // Here `row` is also the pair's index, as the left column keeps the pairs' order.
    for (std::size_t row = 0; row < left.size(); ++row) {
        const double baseline = PAIRS_TOP - static_cast<double>(row) * PAIRS_PITCH;
        ctx.answers()->links.push_back(
            {{{LEFT_DOT_X, baseline + DOT_RAISE}, {RIGHT_DOT_X, right_row[row] + DOT_RAISE}}});
    }
}

}  // namespace kvilo
