#include "pages/word_pages.hpp"

#include <algorithm>
#include <span>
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

// The matching page's subtitle has no full stop; its task text has one.
constexpr ExercisePage MATCH_PAGE{MATCH_SUBTITLE, 1, MATCH_TASK, "match_pool"};
constexpr ExercisePage NUMBER_PAGE{"Ед. и мн. число на съществителни", 2, NUMBER_TASK,
                                   "number_pairs"};
constexpr ExercisePage ORTHO_PAGE{"Допълни липсващата буква", 3, ORTHO_TASK, "ortho_words"};

// The matching page: words | questions | words, 0.6 cm apart.
constexpr double MATCH_COL_W = (CONTENT_W - cm(1.2)) / 3;
constexpr double QUESTIONS_X = MARGIN + MATCH_COL_W + cm(0.6);
constexpr double QUESTIONS_MID = QUESTIONS_X + MATCH_COL_W / 2;
constexpr double RIGHT_WORDS_X = MARGIN + 2 * MATCH_COL_W + cm(1.2);
constexpr double MATCH_TOP = FIRST_TASK_Y - cm(0.95);
// The frame holds six questions; more grow it down towards the footer, and only a list that
// would reach the footer is set smaller, its pitch and highlights with it.
constexpr double QUESTIONS_FRAME_H = cm(7.2);
constexpr double QUESTION_SIZE = 12;
constexpr double QUESTION_PITCH = cm(0.92);
constexpr double HIGHLIGHT_H = cm(0.75);
constexpr double FIRST_HIGHLIGHT_TOP = MATCH_TOP - cm(1.2);
// The highlights keep as far from the frame's bottom edge as from its sides.
constexpr double HIGHLIGHT_INSET = cm(0.3);
constexpr double SIZE_STEP = 0.25;  // pt
constexpr double WORD_PITCH = cm(0.86);
constexpr std::size_t WORDS_PER_COLUMN = 6;
constexpr Color HIGHLIGHT_COLOR = rgb("#E8F5F2");

// The number and missing-letter pages share two columns 2.5 cm apart.
constexpr double WORD_COL_GAP = cm(2.5);
constexpr double WORD_COL_W = (CONTENT_W - WORD_COL_GAP) / 2;
constexpr double WORD_RIGHT_X = MARGIN + WORD_COL_W + WORD_COL_GAP;
constexpr double WORD_COLUMNS_TOP = FIRST_TASK_Y - cm(1.05);
constexpr AnswerColumns NUMBER_COLUMNS{WORD_COL_W, WORD_RIGHT_X, cm(2.6), cm(1.35)};
constexpr AnswerColumns ORTHO_COLUMNS{WORD_COL_W, WORD_RIGHT_X, cm(5.2), cm(1.45)};
// The classroom layout copies the words on long lines, all in one column across the page.
constexpr AnswerColumns CLASSROOM_ORTHO_COLUMNS{CONTENT_W, PAGE_W - MARGIN, cm(5.2), cm(1.45)};
static_assert(CONTENT_W - cm(5.2) - cm(0.3) >= CLASSROOM_COPY_LINE);

constexpr double HIGHLIGHT_W = MATCH_COL_W - 2 * HIGHLIGHT_INSET;
constexpr double RIGHT_WORDS_W = PAGE_W - MARGIN - RIGHT_WORDS_X;

// How the questions fill their frame: at which size, how many of them, and how far the frame
// grows below its own height.
struct QuestionsLayout {
    double size;
    std::size_t shown;
    double growth;
};

// Where the frame's bottom edge must lie for `count` highlights at `size`.
double questions_bottom(std::size_t count, double size) {
    const double scale = size / QUESTION_SIZE;
    return FIRST_HIGHLIGHT_TOP - (static_cast<double>(count) - 1) * QUESTION_PITCH * scale -
           HIGHLIGHT_H * scale - HIGHLIGHT_INSET;
}

QuestionsLayout lay_out_questions(std::size_t count) {
    const double own_bottom = MATCH_TOP - QUESTIONS_FRAME_H;
    const auto growth = [&](std::size_t shown, double size) {
        return shown == 0 ? 0.0 : std::max(0.0, own_bottom - questions_bottom(shown, size));
    };
    for (double size = QUESTION_SIZE; size >= SMALLEST_TEXT_SIZE; size -= SIZE_STEP) {
        if (count == 0 || questions_bottom(count, size) >= CONTENT_BOTTOM)
            return {size, count, growth(count, size)};
    }
    std::size_t shown = count;
    while (shown > 0 && questions_bottom(shown, SMALLEST_TEXT_SIZE) < CONTENT_BOTTOM)
        --shown;
    return {SMALLEST_TEXT_SIZE, shown, growth(shown, SMALLEST_TEXT_SIZE)};
}

// Returns where each question's highlight stands.
std::vector<QuestionSpot> draw_questions(PdfCanvas& c, std::string_view f_reg,
                                         std::string_view f_bold,
                                         const std::vector<std::string>& questions,
                                         const FitReport& report) {
    std::vector<QuestionSpot> spots;
    const auto layout = lay_out_questions(questions.size());
    draw_box(c, QUESTIONS_X, MATCH_TOP - QUESTIONS_FRAME_H - layout.growth, MATCH_COL_W,
             QUESTIONS_FRAME_H + layout.growth, 12, ACCENT_TEAL);

    c.set_font(f_bold, 12);
    c.set_fill_color(ACCENT_TEAL);
    c.draw_centred_string(QUESTIONS_MID, MATCH_TOP - cm(0.7), "Въпроси");
    c.set_fill_color(BLACK);
    const TextFont font{f_reg, layout.size};
    c.set_font(font.name, font.size);

    // Each question is centred in its highlight, across the middle of the font's box.
    const double scale = layout.size / QUESTION_SIZE;
    for (std::size_t k = 0; k < layout.shown; ++k) {
        const double top = FIRST_HIGHLIGHT_TOP - k * QUESTION_PITCH * scale;
        const double height = HIGHLIGHT_H * scale;
        c.set_fill_color(HIGHLIGHT_COLOR);
        c.round_rect(QUESTIONS_X + HIGHLIGHT_INSET, top - height, HIGHLIGHT_W, height, 8 * scale,
                     false, true);
        c.set_fill_color(TEXT_INK);
        draw_in_room(c, font, Anchor::centre, QUESTIONS_MID, top - height / 2 - box_middle(font),
                     questions[k], HIGHLIGHT_W, report);
        spots.push_back({questions[k], QUESTIONS_X + HIGHLIGHT_INSET,
                         QUESTIONS_X + HIGHLIGHT_INSET + HIGHLIGHT_W, top - height / 2});
    }
    if (layout.shown < questions.size())
        report.did_not_fit("въпросите не се побират в рамката");
    c.set_fill_color(BLACK);
    return spots;
}

// "бр__т" becomes "бр□т"; runs of underscores are taken two at a time from the left.
std::string with_squares(std::string_view pattern) {
    std::string shown;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.substr(i, 2) == "__") {
            shown += MISSING_LETTER;
            i += 2;
        } else {
            shown += pattern[i++];
        }
    }
    return shown;
}

// The pattern as the word it stands for: each square holds `letter`.
std::string with_letter(std::string_view shown, std::string_view letter) {
    std::string word;
    for (std::size_t from = 0;;) {
        const auto at = shown.find(MISSING_LETTER, from);
        word += shown.substr(from, at == std::string_view::npos ? at : at - from);
        if (at == std::string_view::npos)
            return word;
        word += letter;
        from = at + MISSING_LETTER.size();
    }
}

// The classroom layout's missing-letter words, one under another, each square a box to write the
// letter in and a long line to copy the word on; on a solved copy the letter stands in its box.
void draw_classroom_ortho(PdfCanvas& c, const TextFont& font, const PageContent& content,
                          const Json& words, const std::vector<std::string>& patterns,
                          const FitReport& report, AnswerRooms* answers) {
    std::vector<std::string> measured;
    for (const auto& pattern : patterns)
        measured.push_back(with_letter(pattern, LETTER_BOX_STAND_IN));
    std::vector<std::string> letters;
    std::vector<std::string> copied;
    if (answers != nullptr) {
        letters = content.item_texts(words, "ortho_words", 1, "буква");
        copied = content.item_texts(words, "ortho_words", 2, "дума");
    }
    const auto lines = draw_answer_columns(
        c, font, measured, measured.size(), WORD_COLUMNS_TOP, CLASSROOM_ORTHO_COLUMNS, report,
        [&](const TextFont& fitted, double x, double baseline, std::size_t i) {
            draw_letter_boxes(c, fitted, patterns[i], x, baseline);
        },
        copied);
    if (answers != nullptr)
        add_ortho_answers(*answers, font.name, patterns, lines, letters, copied, font.size,
                          LETTER_BOX_STAND_IN);
}

}  // namespace

void page_match(const PageContext& ctx, const PageAt& at, const Json& items) {
    PdfCanvas& c = ctx.c;
    AnswerRooms* answers = ctx.answers();
    const auto content = open_exercise_page(ctx, MATCH_PAGE, at);
    const FitReport report = page_report(ctx, MATCH_PAGE, at);

    const auto spots = draw_questions(c, ctx.fonts.reg, ctx.fonts.bold,
                                      content.texts(ctx.questions, "questions", "въпрос"), report);
    std::vector<MatchWord> drawn;

    const TextFont font{ctx.fonts.reg, 13};
    c.set_font(font.name, font.size);
    const auto words = content.item_texts(items, "match_pool", 0, "дума", 2 * WORDS_PER_COLUMN);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty())
            continue;
        const bool left = i < WORDS_PER_COLUMN;
        const double baseline = MATCH_TOP - cm(0.2) - (i % WORDS_PER_COLUMN) * WORD_PITCH;
        const double x = left ? MARGIN : RIGHT_WORDS_X;
        const double room = left ? MATCH_COL_W : RIGHT_WORDS_W;
        draw_in_room(c, font, Anchor::left, x, baseline, words[i], room, report);
        if (answers != nullptr) {
            const double width = std::min(width_of(font, words[i]), room);
            // The pupil's page never shows a tag; one that is not text names no question.
            const Json& item = items.at(i);
            const bool tagged = item.size() > 1 && item[1].is_string();
            drawn.push_back({tagged ? item[1].get<std::string>() : "", x, x + width, baseline,
                             font.size * width / width_of(font, words[i]), left});
        }
    }
    if (answers != nullptr)
        add_match_links(*answers, drawn, spots);
}

void page_number(const PageContext& ctx, const PageAt& at, const Json& pairs) {
    PdfCanvas& c = ctx.c;
    AnswerRooms* answers = ctx.answers();
    const auto content = open_exercise_page(ctx, NUMBER_PAGE, at);

    // The singulars keep the heading's #111827.
    const TextFont font{ctx.fonts.reg, 14};
    c.set_font(font.name, font.size);
    std::vector<std::string> plurals;
    if (answers != nullptr)
        plurals = content.item_texts(pairs, "number_pairs", 1, "множествено число");
    const auto lines = draw_answer_columns(
        c, font, with_dash(content.item_texts(pairs, "number_pairs", 0, "дума")), 2,
        WORD_COLUMNS_TOP, NUMBER_COLUMNS, page_report(ctx, NUMBER_PAGE, at), {}, plurals);
    if (answers != nullptr)
        add_line_answers(*answers, font, lines, plurals);

    // The sentence task stays 3.3 cm below the first row, however many rows there are.
    const double sentences_y = WORD_COLUMNS_TOP - cm(3.3);
    draw_coloured_text(c, ctx.fonts.bold, 12, HEADING_INK, MARGIN, sentences_y,
                       "Състави 2 изречения с две от думите:");
    draw_lines(c, MARGIN, sentences_y - cm(0.6), CONTENT_W, 4,
               line_gap(ctx.classroom(), DEFAULT_LINE_GAP));
}

void page_ortho(const PageContext& ctx, const PageAt& at, const Json& words) {
    PdfCanvas& c = ctx.c;
    AnswerRooms* answers = ctx.answers();
    const auto content = open_exercise_page(ctx, ORTHO_PAGE, at);

    // The patterns keep the heading's #111827.
    const TextFont font{ctx.fonts.reg, 16};
    c.set_font(font.name, font.size);
    std::vector<std::string> entries;
    for (const auto& pattern : content.item_texts(words, "ortho_words", 0, "образец")) {
        entries.push_back(with_squares(pattern));
    }
    const auto report = page_report(ctx, ORTHO_PAGE, at);
    if (ctx.classroom() != nullptr) {
        draw_classroom_ortho(c, font, content, words, entries, report, answers);
        return;
    }
    if (answers == nullptr) {
        draw_answer_columns(c, font, entries, 3, WORD_COLUMNS_TOP, ORTHO_COLUMNS, report);
        return;
    }
    // The solved copy shows each word whole: its pieces where they stand in it, the missing
    // letters left to the answers.
    const auto letters = content.item_texts(words, "ortho_words", 1, "буква");
    const auto copied = content.item_texts(words, "ortho_words", 2, "дума");
    std::vector<std::string> whole;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        whole.push_back(with_letter(entries[i], letters.at(i)));
    }
    const auto lines = draw_answer_columns(
        c, font, whole, 3, WORD_COLUMNS_TOP, ORTHO_COLUMNS, report,
        [&](const TextFont& fitted, double x, double baseline, std::size_t i) {
            for (const auto& [dx, piece] : fill_in(fitted, entries[i], letters[i]).pieces)
                c.draw_string(x + dx, baseline, piece);
        },
        copied);
    add_ortho_answers(*answers, font.name, entries, lines, letters, copied, font.size);
}

}  // namespace kvilo
