#include "pages/word_sort_pages.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "generator/plan.hpp"
#include "pages/answer_rooms.hpp"
#include "pages/exercise_page.hpp"
#include "pages/frame.hpp"
#include "pages/task_texts.hpp"
#include "pages/text_layout.hpp"
#include "template/entry_text.hpp"
#include "template/unicode_text.hpp"
#include "template/validate.hpp"

namespace kvilo {

namespace {

constexpr ExercisePage SYLLABLES_PAGE{"Срички", 1, SYLLABLES_TASK, "syllables"};
constexpr ExercisePage GENDER_PAGE{"Род на съществителните", 1, GENDER_TASK, "gender_nouns"};

// The syllables page: the words in one column, each line from 5.2 cm after the word's start to
// 0.3 cm short of the right margin, room for the word split by a child's hand.
constexpr double WORD_SIZE = 16;  // pt
constexpr double SYLLABLES_TOP = FIRST_TASK_Y - cm(1.3);
constexpr AnswerColumns SYLLABLE_ROWS{CONTENT_W, PAGE_W - MARGIN, cm(5.2), cm(1.9)};

// The gender page: the nouns in a frame across the page, then three columns of lines under
// their headings.
constexpr double NOUNS_SIZE = 14;  // pt
constexpr double NOUNS_FRAME_TOP = FIRST_TASK_Y - cm(0.8);
constexpr double NOUNS_FRAME_H = cm(2.2);
constexpr double FRAME_PADDING = cm(0.6);
constexpr ListRoom NOUNS_ROOM{MARGIN + FRAME_PADDING,
                              CONTENT_W - 2 * FRAME_PADDING,
                              0,
                              NOUNS_FRAME_TOP - cm(0.9),
                              cm(0.7),
                              NOUNS_FRAME_TOP - NOUNS_FRAME_H + FRAME_INNER_PADDING};
constexpr std::string_view NOUN_SPACING = "     ";
constexpr double GROUP_GAP = cm(0.8);
constexpr double GROUP_W = (CONTENT_W - 2 * GROUP_GAP) / 3;
constexpr double GROUP_HEADING_DROP = cm(1.3);  // from the frame's bottom
constexpr double GROUP_HEADING_SIZE = 14;       // pt
constexpr double GROUP_LINES_DROP = cm(1.3);    // from a heading to its first line
constexpr double GROUP_LINE_GAP = cm(1.2);
constexpr double GROUP_LINE_INSET = cm(0.2);
constexpr std::size_t LEAST_GROUP_LINES = 3;

// The column of a noun of gender `code`, one a gender in the order of NOUN_GENDERS.
std::size_t column_of(std::string_view code) {
    return static_cast<std::size_t>(std::ranges::find(NOUN_GENDERS, code) - NOUN_GENDERS.begin());
}

}  // namespace

void page_syllables(const PageContext& ctx, const PageAt& at, const Json& words) {
    const auto content = open_exercise_page(ctx, SYLLABLES_PAGE, at);
    const auto split = content.texts(words, "syllables", "дума");
    std::vector<std::string> whole;
    for (const auto& word : split)
        whole.push_back(word_of_syllables(word));
    // The words keep the heading's #111827.
    const TextFont font{ctx.fonts.reg, WORD_SIZE};
    ctx.c.set_font(font.name, font.size);
    // The rows stand wider apart than the classroom layout's writing lines need.
    static_assert(SYLLABLE_ROWS.pitch >= CLASSROOM_LINE_GAP);
    std::span<const std::string> answers;
    if (ctx.answers() != nullptr)
        answers = split;
    const auto lines =
        draw_answer_columns(ctx.c, font, whole, whole.size(), SYLLABLES_TOP, SYLLABLE_ROWS,
                            page_report(ctx, SYLLABLES_PAGE, at), {}, answers);
    if (ctx.answers() != nullptr)
        add_line_answers(*ctx.answers(), font, lines, split);
}

void page_gender_nouns(const PageContext& ctx, const PageAt& at, const Json& nouns) {
    const auto content = open_exercise_page(ctx, GENDER_PAGE, at);
    const FitReport report = page_report(ctx, GENDER_PAGE, at);
    const auto words = content.item_texts(nouns, "gender_nouns", 0, "съществително");
    const auto codes = content.item_texts(nouns, "gender_nouns", 1, "род");

    const TextFont font{ctx.fonts.reg, NOUNS_SIZE};
    const std::string all = join_texts(words, NOUN_SPACING);
    const auto layout = lay_out_growing_list(font, {&all, 1}, NOUNS_ROOM, NOUNS_ROOM.bottom);
    draw_box(ctx.c, MARGIN, NOUNS_FRAME_TOP - NOUNS_FRAME_H, CONTENT_W, NOUNS_FRAME_H, 12,
             ACCENT_BLUE);
    ctx.c.set_font(font.name, font.size);
    ctx.c.set_fill_color(TEXT_INK);
    if (!layout.fits)
        report.did_not_fit("думите не се побират в рамката");
    draw_list(ctx.c, font, layout);

    std::array<std::vector<std::string>, NOUN_GENDERS.size()> groups;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (const auto column = column_of(codes[i]); column < groups.size())
            groups[column].push_back(words[i]);
    }
    std::size_t rows = LEAST_GROUP_LINES;
    for (const auto& group : groups)
        rows = std::max(rows, group.size());
    const double heading_y = NOUNS_FRAME_TOP - NOUNS_FRAME_H - GROUP_HEADING_DROP;
    // The lines stand wider apart than the classroom layout's writing lines need.
    static_assert(GROUP_LINE_GAP >= CLASSROOM_LINE_GAP);
    const double gap = GROUP_LINE_GAP;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const double x = MARGIN + static_cast<double>(g) * (GROUP_W + GROUP_GAP);
        ctx.c.set_font(ctx.fonts.bold, GROUP_HEADING_SIZE);
        ctx.c.set_fill_color(ACCENT_BLUE);
        ctx.c.draw_centred_string(x + GROUP_W / 2, heading_y, GENDER_GROUPS[g]);
        ctx.c.set_fill_color(BLACK);
        const double first_line = heading_y - GROUP_LINES_DROP;
        draw_lines(ctx.c, x + GROUP_LINE_INSET, first_line, GROUP_W - 2 * GROUP_LINE_INSET,
                   static_cast<int>(rows), gap);
        if (ctx.answers() == nullptr)
            continue;
        std::vector<AnswerLine> lines;
        for (std::size_t row = 0; row < groups[g].size(); ++row) {
            const double y = first_line - static_cast<double>(row) * gap;
            lines.push_back(
                {x, NOUNS_SIZE, y, x + GROUP_LINE_INSET, x + GROUP_W - GROUP_LINE_INSET, y});
        }
        add_line_answers(*ctx.answers(), font, lines, groups[g]);
    }
    if (heading_y - GROUP_LINES_DROP - static_cast<double>(rows - 1) * gap < CONTENT_BOTTOM)
        report.did_not_fit("редовете за думите не се побират на страницата");
}

}  // namespace kvilo
