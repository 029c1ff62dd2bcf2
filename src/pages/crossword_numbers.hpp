#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "generator/crossword.hpp"
#include "pages/canvas.hpp"

namespace kvilo {

// The numbered crossword: each listed clue's number in the first cell of its word, and the clue
// list saying which way each word runs and how many letters it has.

// A number in a cell of the cropped grid. Two words that start in one cell share it: "2/5".
struct CellNumber {
    std::size_t row;
    std::size_t column;
    std::string label;
};

// The numbers of the first `listed` placements, numbered from 1 in placement order. A word
// without letters has no cell and so no number.
std::vector<CellNumber> clue_numbers(const std::vector<Placement>& placements, std::size_t listed,
                                     GridOrigin origin);

// "3. ↓ Роза, лале или кокиче. (5)": "→" for a word across, "↓" for one down.
std::string numbered_clue(std::size_t number, const Placement& placement);

// Where the grid stands on the page.
struct GridPlace {
    double x;     // left edge
    double top;   // top edge
    double cell;  // side of a cell
    std::size_t rows;
};

// The numbers small at the top left of their cells, in `ink`; the fill goes back to black.
void draw_cell_numbers(PdfCanvas& c, std::string_view f_reg, const std::vector<CellNumber>& numbers,
                       const GridPlace& grid, Color ink);

}  // namespace kvilo
