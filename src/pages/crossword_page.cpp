#include "pages/crossword_page.hpp"

#include <algorithm>
#include <string>

#include "generator/crossword.hpp"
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

void draw_clues(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                const std::vector<Placement>& placements, double x, double grid_bottom) {
    draw_coloured_text(c, f_bold, 12, HEADING_INK, x, GRID_TOP - cm(0.1), "Описания:");
    c.set_font(f_reg, 10);
    double baseline = GRID_TOP - cm(0.7);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        c.draw_string(x, baseline, std::to_string(i + 1) + ". " + placements[i].clue);
        baseline -= CLUE_PITCH;
        if (baseline < grid_bottom + CLUE_CLEARANCE) {
            break;
        }
    }
}

}  // namespace

void page_crossword(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                    std::string_view level_label, int pn, int total, const Json& words_and_clues) {
    const auto content =
        open_exercise_page(c, f_reg, f_bold, CROSSWORD_PAGE, level_label, pn, total);
    const auto crossword = build_crossword(words_and_clues, CROSSWORD_GRID_SIZE, content);
    const auto grid = crop_grid(crossword.grid);

    // Only a grid of 16 columns or more would shrink its cells to leave the clues room.
    const auto columns = static_cast<double>(grid.front().size());
    const double cell = std::min(LARGEST_CELL, CONTENT_W / (columns + 5));
    draw_grid(c, grid, cell);
    draw_clues(c, f_reg, f_bold, crossword.placements, GRID_X + columns * cell + cm(1.2),
               GRID_TOP - grid.size() * cell);
}

}  // namespace kvilo
