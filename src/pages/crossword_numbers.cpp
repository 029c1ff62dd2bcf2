/*
 * Works out which number stands in which crossword cell and draws the numbers. clue_numbers and
 * cell_numbers both turn word placements into CellNumber entries, and draw_cell_numbers places
 * these on the page from the grid's top left corner. They differ in coordinates: the first shifts
 * placements by the crop origin, the second takes them as they are.
 */
#include "pages/crossword_numbers.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "pages/geometry.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

// The smallest size the worksheets print, leaving the cell's letter room below it.
constexpr double NUMBER_SIZE = 8;     // pt
constexpr double NUMBER_INSET = 1.5;  // pt from the cell's left edge
constexpr double NUMBER_DROP = 7.6;   // pt from the cell's top edge to the number's baseline

}  // namespace

std::vector<CellNumber> clue_numbers(const std::vector<Placement>& placements, std::size_t listed,
                                     GridOrigin origin) {
    std::map<std::pair<int, int>, std::string> labels;
    // The map sorts by cell, so this keeps the cells in the order their first word was placed.
    std::vector<std::pair<int, int>> order;
    for (std::size_t i = 0; i < std::min(listed, placements.size()); ++i) {
        const auto& p = placements[i];
        // Skipped without renumbering: i still advances, so later numbers keep matching the clue
        // list.
        if (p.word.empty())
            continue;
        const std::pair<int, int> cell{p.row - origin.row, p.column - origin.column};
        auto& label = labels[cell];
        // Must be asked before the label grows, or the cell would never be recorded.
        if (label.empty())
            order.push_back(cell);
        label += (label.empty() ? "" : "/") + std::to_string(i + 1);
    }
    std::vector<CellNumber> numbers;
    for (const auto& cell : order) {
        numbers.push_back({static_cast<std::size_t>(cell.first),
                           static_cast<std::size_t>(cell.second), labels[cell]});
    }
    return numbers;
}

std::vector<CellNumber> cell_numbers(const std::vector<Placement>& placements,
                                     const CrosswordNumbering& numbering) {
    std::map<std::pair<int, int>, int> numbers;
    for (const auto* list : {&numbering.across, &numbering.down}) {
        for (const auto& word : *list) {
            const auto& p = placements[word.placement];
            // emplace keeps the first entry, so a cell where an across and a down word both start
            // gets one number. The map then yields cells row by row.
            numbers.emplace(std::pair{p.row, p.column}, word.number);
        }
    }
    std::vector<CellNumber> cells;
    for (const auto& [cell, number] : numbers) {
        cells.push_back({static_cast<std::size_t>(cell.first),
                         static_cast<std::size_t>(cell.second), std::to_string(number)});
    }
    return cells;
}

std::string numbered_clue(int number, const Placement& placement) {
    // Counts code points, not bytes: "роза" is 4, though it takes 8 bytes in UTF-8.
    return std::to_string(number) + ". " + placement.clue + " (" +
           std::to_string(code_point_count(placement.word)) + ")";
}

void draw_cell_numbers(PdfCanvas& c, std::string_view f_reg, const std::vector<CellNumber>& numbers,
                       const GridPlace& grid, Color ink) {
    c.set_font(f_reg, NUMBER_SIZE);
    c.set_fill_color(ink);
    for (const auto& n : numbers) {
        // PDF y grows upwards, so lower rows subtract. With top 700 and cell 24, row 2 starts at
        // 652 and its number's baseline is 644.4.
        const double cell_top = grid.top - n.row * grid.cell;
        c.draw_string(grid.x + n.column * grid.cell + NUMBER_INSET, cell_top - NUMBER_DROP,
                      n.label);
    }
    c.set_fill_color(BLACK);
}

}  // namespace kvilo
