#include "pages/crossword_page.hpp"

#include <algorithm>
#include <string>

#include "generator/crossword.hpp"
#include "pages/crossword_numbers.hpp"
#include "pages/exercise_page.hpp"
#include "pages/frame.hpp"
#include "pages/text_layout.hpp"

namespace kvilo {

namespace {

constexpr ExercisePage CROSSWORD_PAGE{"Кръстословица", 6, "Попълни кръстословицата по описанията."};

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

void draw_clues(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                const std::vector<Placement>& placements, double x, double grid_bottom,
                bool numbered, const FitReport& report) {
    draw_coloured_text(c, f_bold, 12, HEADING_INK, x, GRID_TOP - cm(0.1), "Описания:");
    const TextFont font{f_reg, 10};
    c.set_font(font.name, font.size);
    std::vector<std::string> clues;
    for (std::size_t i = 0; i < clues_shown(placements.size(), grid_bottom); ++i) {
        clues.push_back(numbered ? numbered_clue(i + 1, placements[i])
                                 : std::to_string(i + 1) + ". " + placements[i].clue);
    }
    // A clue's continuation lines stand under its text, right of its number.
    const ListRoom room{x, PAGE_W - MARGIN - x, cm(0.4), FIRST_CLUE_Y, CLUE_PITCH, CONTENT_BOTTOM};
    const auto layout = lay_out_list(font, clues, room);
    if (!layout.fits)
        report.did_not_fit("описанията не се побират на страницата");
    draw_list(c, font, layout);
}

}  // namespace

void page_crossword(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                    std::string_view level_label, int pn, int total, const Json& words_and_clues,
                    FitWarnings* warnings, bool numbered, AnswerRooms* answers) {
    const auto content =
        open_exercise_page(c, f_reg, f_bold, CROSSWORD_PAGE, level_label, pn, total, answers);
    const auto crossword = build_crossword(words_and_clues, CROSSWORD_GRID_SIZE, content);
    const auto grid = crop_grid(crossword.grid);

    // Only a grid of 16 columns or more would shrink its cells to leave the clues room.
    const auto columns = static_cast<double>(grid.front().size());
    const double cell = std::min(LARGEST_CELL, CONTENT_W / (columns + 5));
    draw_grid(c, grid, cell);
    const double grid_bottom = GRID_TOP - grid.size() * cell;
    if (numbered || answers != nullptr) {
        const auto numbers = clue_numbers(crossword.placements,
                                          clues_shown(crossword.placements.size(), grid_bottom),
                                          crop_origin(crossword.grid));
        // A solved copy of the grid without numbers writes them in with its answers.
        draw_cell_numbers(c, f_reg, numbers, {GRID_X, GRID_TOP, cell, grid.size()},
                          numbered ? HEADING_INK : ANSWER_INK);
    }
    if (answers != nullptr)
        add_grid_letters(*answers, f_bold, grid, {GRID_X, GRID_TOP, cell, grid.size()});
    draw_clues(c, f_reg, f_bold, crossword.placements, GRID_X + columns * cell + cm(1.2),
               grid_bottom, numbered, page_report(CROSSWORD_PAGE, level_label, pn, warnings));
}

}  // namespace kvilo
