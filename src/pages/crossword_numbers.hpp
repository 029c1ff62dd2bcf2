#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "generator/crossword.hpp"
#include "generator/true_crossword.hpp"
#include "pages/canvas.hpp"

namespace kvilo {

// The numbers in the crossword's cells: on the numbered crossword each cell where a word starts
// carries its number; on the solved copy of the plain one, each listed clue's number stands in
// the first cell of its word.

// A number in a cell of the cropped grid.
struct CellNumber {
    std::size_t row;
    std::size_t column;
    std::string label;
};

// The plain crossword's: the first `listed` placements numbered from 1 in placement order; two
// words that start in one cell share it: "2/5". A word without letters has no cell and so no
// number.
std::vector<CellNumber> clue_numbers(const std::vector<Placement>& placements, std::size_t listed,
                                     GridOrigin origin);

// The numbered crossword's, one a cell.
std::vector<CellNumber> cell_numbers(const std::vector<Placement>& placements,
                                     const CrosswordNumbering& numbering);

// "3. Роза, лале или кокиче. (5)": the clue and the word's number of letters.
std::string numbered_clue(int number, const Placement& placement);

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
