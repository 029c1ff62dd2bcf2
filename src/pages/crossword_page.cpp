#include "pages/crossword_page.hpp"

#include <algorithm>
#include <string>

#include "generator/crossword.hpp"
#include "generator/true_crossword.hpp"
#include "pages/answer_rooms.hpp"
#include "pages/crossword_numbers.hpp"
#include "pages/exercise_page.hpp"
#include "pages/frame.hpp"
#include "pages/task_texts.hpp"
#include "pages/text_layout.hpp"

namespace kvilo {

namespace {

constexpr ExercisePage CROSSWORD_PAGE{"Кръстословица", 6, CROSSWORD_TASK, "crossword"};

constexpr double GRID_TOP = FIRST_TASK_Y - cm(0.9);
constexpr double GRID_X = MARGIN;
constexpr double LARGEST_CELL = cm(0.85);
constexpr Color BLOCKED_COLOR = rgb("#E5E7EB");
constexpr double CLUE_PITCH = cm(0.55);
// A clue needs this much room above the grid's bottom edge; the list stops where it runs out.
constexpr double CLUE_CLEARANCE = cm(0.6);

void draw_grid(PdfCanvas& c, const CrosswordGrid& grid, double cell) {
    const double bottom = GRID_TOP - grid.size() * cell;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const double y = bottom + (grid.size() - 1 - r) * cell;
        for (std::size_t k = 0; k < grid[r].size(); ++k) {
            const double x = GRID_X + k * cell;
            if (grid[r][k] == EMPTY_CELL) {
                c.set_fill_color(BLOCKED_COLOR);
                c.rect(x, y, cell, cell, false, true);
                c.set_fill_color(BLACK);
            }
            c.set_stroke_color(HEADING_INK);
            c.set_line_width(1);
            c.rect(x, y, cell, cell, true, false);
        }
    }
}

constexpr double FIRST_CLUE_Y = GRID_TOP - cm(0.7);
constexpr double CLUES_X_AFTER_GRID = cm(1.2);
constexpr double CLUE_INDENT = cm(0.4);  // of a clue's continuation lines, right of its number

// The numbered crossword's two lists stand beside the grid while they have this much room there,
// else under it.
constexpr double NARROWEST_CLUES_BESIDE = cm(6.0);
constexpr double HEADING_DROP = cm(0.1);      // from the lists' top to the first heading
constexpr double FIRST_CLUE_DROP = cm(0.6);   // from a heading to its first clue
constexpr double BETWEEN_LISTS = cm(0.3);     // more than a clue's pitch before the second heading
constexpr double LISTS_UNDER_GRID = cm(0.9);  // from the grid's bottom edge to the lists' top

// The cells keep their side up to the largest grid; only a grid of 16 columns or more would
// shrink them to leave the clues room.
double cell_side(const CrosswordGrid& grid) {
    const auto columns = static_cast<double>(grid.front().size());
    return std::min(LARGEST_CELL, CONTENT_W / (columns + 5));
}

// How many clues the list shows: it stops when the next one would stand less than 0.6 cm above
// the grid's bottom edge, counted as if each clue took one line.
std::size_t clues_shown(std::size_t placed, double grid_bottom) {
    double baseline = FIRST_CLUE_Y;
    for (std::size_t i = 0; i < placed; ++i) {
        baseline -= CLUE_PITCH;
        if (baseline < grid_bottom + CLUE_CLEARANCE) {
            return i + 1;
        }
    }
    return placed;
}

// The clues of `room`, broken within it; returns where a further clue would stand.
double draw_clue_list(PdfCanvas& c, std::string_view f_reg, const std::vector<std::string>& clues,
                      const ListRoom& room, const FitReport& report) {
    const TextFont font{f_reg, 10};
    c.set_font(font.name, font.size);
    const auto layout = lay_out_list(font, clues, room);
    if (!layout.fits)
        report.did_not_fit("описанията не се побират на страницата");
    draw_list(c, font, layout);
    return layout.next_y;
}

// The plain crossword's clues, numbered in placement order under "Описания:".
void draw_clues(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                const std::vector<Placement>& placements, double x, double grid_bottom,
                const FitReport& report) {
    draw_coloured_text(c, f_bold, 12, HEADING_INK, x, GRID_TOP - cm(0.1), "Описания:");
    std::vector<std::string> clues;
    for (std::size_t i = 0; i < clues_shown(placements.size(), grid_bottom); ++i) {
        clues.push_back(std::to_string(i + 1) + ". " + placements[i].clue);
    }
    draw_clue_list(c, f_reg, clues,
                   {x, PAGE_W - MARGIN - x, CLUE_INDENT, FIRST_CLUE_Y, CLUE_PITCH, CONTENT_BOTTOM},
                   report);
}

// The numbered crossword's clues in two lists, "Водоравно" and "Отвесно", each by number; a list
// without a word is left out.
void draw_clue_lists(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                     const std::vector<Placement>& placements, const CrosswordNumbering& numbering,
                     double x, double top, const FitReport& report) {
    const std::pair<std::string_view, const std::vector<NumberedWord>*> lists[] = {
        {"Водоравно", &numbering.across}, {"Отвесно", &numbering.down}};
    double y = top - HEADING_DROP;
    for (const auto& [heading, words] : lists) {
        if (words->empty())
            continue;
        draw_coloured_text(c, f_bold, 12, HEADING_INK, x, y, heading);
        std::vector<std::string> clues;
        for (const auto& word : *words) {
            clues.push_back(numbered_clue(word.number, placements[word.placement]));
        }
        const ListRoom room{x,          PAGE_W - MARGIN - x, CLUE_INDENT, y - FIRST_CLUE_DROP,
                            CLUE_PITCH, CONTENT_BOTTOM};
        y = draw_clue_list(c, f_reg, clues, room, report) - BETWEEN_LISTS;
    }
}

// The crossword without numbers: the words as the plain builder lays them, the clues in its order.
void draw_plain_crossword(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                          const PageContent& content, const Json& words_and_clues,
                          const FitReport& report, AnswerRooms* answers) {
    const auto crossword = build_crossword(words_and_clues, CROSSWORD_GRID_SIZE, content);
    const auto grid = crop_grid(crossword.grid);
    const double cell = cell_side(grid);
    draw_grid(c, grid, cell);
    const double grid_bottom = GRID_TOP - grid.size() * cell;
    const GridPlace place{GRID_X, GRID_TOP, cell, grid.size()};
    if (answers != nullptr) {
        // The solved copy writes the clues' numbers in with its answers.
        const auto numbers = clue_numbers(crossword.placements,
                                          clues_shown(crossword.placements.size(), grid_bottom),
                                          crop_origin(crossword.grid));
        draw_cell_numbers(c, f_reg, numbers, place, ANSWER_INK);
        add_grid_letters(*answers, f_bold, grid, place);
    }
    draw_clues(c, f_reg, f_bold, crossword.placements,
               GRID_X + grid.front().size() * cell + CLUES_X_AFTER_GRID, grid_bottom, report);
}

// The true crossword: letters touch only where words cross, each cell where a word starts
// carries its number, and a word with no room is left out and named in the warnings.
void draw_numbered_crossword(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                             const PageContent& content, const Json& words_and_clues,
                             const FitReport& report, AnswerRooms* answers) {
    const auto built = build_true_crossword(words_and_clues, content);
    for (const auto& word : built.dropped) {
        report.did_not_fit("думата " + quoted_in_warning(word) +
                           " не се побира в кръстословицата и е пропусната");
    }
    const auto& grid = built.crossword.grid;
    const auto& placements = built.crossword.placements;
    const double cell = cell_side(grid);
    draw_grid(c, grid, cell);
    const GridPlace place{GRID_X, GRID_TOP, cell, grid.size()};
    const auto numbering = number_in_reading_order(placements);
    draw_cell_numbers(c, f_reg, cell_numbers(placements, numbering), place, HEADING_INK);
    if (answers != nullptr)
        add_grid_letters(*answers, f_bold, grid, place);

    const double beside = GRID_X + grid.front().size() * cell + CLUES_X_AFTER_GRID;
    if (PAGE_W - MARGIN - beside >= NARROWEST_CLUES_BESIDE) {
        draw_clue_lists(c, f_reg, f_bold, placements, numbering, beside, GRID_TOP, report);
    } else {
        draw_clue_lists(c, f_reg, f_bold, placements, numbering, MARGIN,
                        GRID_TOP - grid.size() * cell - LISTS_UNDER_GRID, report);
    }
}

}  // namespace

void page_crossword(const PageContext& ctx, const PageAt& at, const Json& words_and_clues) {
    const auto [f_reg, f_bold] = ctx.fonts;
    const auto content = open_exercise_page(ctx, CROSSWORD_PAGE, at);
    const FitReport report = page_report(ctx, CROSSWORD_PAGE, at);
    if (ctx.options.crossword_numbers) {
        draw_numbered_crossword(ctx.c, f_reg, f_bold, content, words_and_clues, report,
                                ctx.answers());
    } else {
        draw_plain_crossword(ctx.c, f_reg, f_bold, content, words_and_clues, report, ctx.answers());
    }
}

}  // namespace kvilo
