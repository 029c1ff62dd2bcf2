/*
 * Lays words out on a square grid, one after another in the order given, and trims the result. The
 * first word is centred; each later one looks for a crossing, then for a free run across, and is
 * left out if it finds neither. Every candidate spot goes through `can_place` before `place`
 * writes it. The grid and the list of placements grow together, and `crop_grid` and `crop_origin`
 * use the same bounds, so placements can be moved onto the cropped grid.
 */
#include "generator/crossword.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

struct Spot {
    int row;
    int column;
    char direction;
};

bool fits(const CrosswordGrid& grid, int size, const GridWord& word, Spot spot) {
    const auto [dr, dc] = step_of(spot.direction);
    return can_place(grid, size, word.cells, spot.row, spot.column, dr, dc);
}

// The first word goes across the middle row, centred; one longer than the grid has no room.
std::optional<Spot> opening_spot(const CrosswordGrid& grid, int size, const GridWord& word) {
    const int length = static_cast<int>(word.cells.size());
    // In a grid of 12 a word of 5 starts at row 6, column (12 - 5) / 2 = 3, and ends in column 7.
    // For a word of 14 the column would be -1; it is held at 0, and the word then fails at the
    // right edge.
    const Spot middle{size / 2, std::max(0, (size - length) / 2), 'H'};
    return fits(grid, size, word, middle) ? std::optional(middle) : std::nullopt;
}

// Each of the word's characters in turn, against every cell that holds it in reading order:
// down through the cell first, then across.
std::optional<Spot> crossing_spot(const CrosswordGrid& grid, int size, const GridWord& word) {
    for (int i = 0; i < static_cast<int>(word.cells.size()); ++i) {
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                if (grid[r][c] != word.cells[i]) {
                    continue;
                }
                // Steps back `i` cells so that the shared character lands on this cell: for i = 2
                // at row 6, column 4, down starts at row 4 and across at column 2. A start before
                // the edge is negative and `can_place` turns it down.
                for (const Spot spot : {Spot{r - i, c, 'V'}, Spot{r, c - i, 'H'}}) {
                    if (fits(grid, size, word, spot)) {
                        return spot;
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// A word that crosses nothing takes the first run across that it fits, in reading order.
std::optional<Spot> free_spot(const CrosswordGrid& grid, int size, const GridWord& word) {
    // Runs only after `crossing_spot` has failed. That search covers every across spot sharing a
    // letter with the grid, so a run found here lies on empty cells.
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            if (fits(grid, size, word, Spot{r, c, 'H'})) {
                return Spot{r, c, 'H'};
            }
        }
    }
    return std::nullopt;
}

std::optional<Spot> find_spot(const CrosswordGrid& grid, int size, const GridWord& word,
                              bool first) {
    // Means the first word of the list, not an empty grid: if that word was too long, the second
    // finds nothing to cross and starts in the top left corner.
    if (first) {
        return opening_spot(grid, size, word);
    }
    if (const auto crossing = crossing_spot(grid, size, word)) {
        return crossing;
    }
    return free_spot(grid, size, word);
}

}  // namespace

Step step_of(char direction) {
    return direction == 'H' ? Step{0, 1} : Step{1, 0};
}

GridWord grid_word(const std::string& word, std::size_t n, const PageContent& content) {
    // Has to come before the conversion, because ICU replaces broken bytes with U+FFFD and reports
    // nothing.
    if (first_invalid_utf8(word)) {
        content.fail(numbered("дума", n) + " не може да се изпише с главни букви");
    }
    auto upper = icu::UnicodeString::fromUTF8(word);
    // The root locale gives the same capitals whatever the system's language. Capitals can be
    // longer than the word, as "ß" becomes "SS", so the cells are cut afterwards.
    upper.toUpper(icu::Locale::getRoot());
    GridWord result;
    upper.toUTF8String(result.text);
    // Steps by whole code points: a character of two UTF-16 units still fills one cell.
    for (int32_t i = 0; i < upper.length(); i = upper.moveIndex32(i, 1)) {
        std::string cell;
        icu::UnicodeString(upper.char32At(i)).toUTF8String(cell);
        result.cells.push_back(std::move(cell));
    }
    return result;
}

Crossword build_crossword(const Json& words_and_clues, int size) {
    return build_crossword(words_and_clues, size, PageContent("кръстословицата"));
}

Crossword build_crossword(const Json& words_and_clues, int size, const PageContent& content) {
    const auto words = content.item_texts(words_and_clues, "crossword", 0, "дума");
    const auto clues = content.item_texts(words_and_clues, "crossword", 1, "описание");
    if (words.empty()) {
        content.fail("crossword трябва да има поне една двойка [дума, описание]");
    }

    Crossword crossword{
        CrosswordGrid(size, std::vector<std::string>(size, std::string(EMPTY_CELL))), {}};
    for (std::size_t n = 0; n < words.size(); ++n) {
        const GridWord word = grid_word(words[n], n, content);
        // A word without a spot is skipped silently, so there may be fewer placements than words.
        // They keep the order of the list.
        if (const auto spot = find_spot(crossword.grid, size, word, n == 0)) {
            const auto [dr, dc] = step_of(spot->direction);
            place(crossword.grid, word.cells, spot->row, spot->column, dr, dc);
            crossword.placements.push_back(
                {word.text, spot->row, spot->column, spot->direction, clues[n]});
        }
    }
    return crossword;
}

namespace {

struct LetterBounds {
    std::size_t top, bottom, left, right;
};

// Rows are visited from the top, so the first letter fixes `top` and the last one leaves `bottom`.
// Letters in row 6, columns 3 to 7, and in column 5, rows 4 to 8, give 4, 8, 3 and 7. No letters
// at all give no bounds.
std::optional<LetterBounds> letter_bounds(const CrosswordGrid& grid) {
    std::optional<std::size_t> top;
    std::size_t bottom = 0;
    std::size_t left = SIZE_MAX;
    std::size_t right = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            if (grid[r][c] != EMPTY_CELL) {
                top = top.value_or(r);
                bottom = r;
                left = std::min(left, c);
                right = std::max(right, c);
            }
        }
    }
    if (!top) {
        return std::nullopt;
    }
    return LetterBounds{*top, bottom, left, right};
}

}  // namespace

CrosswordGrid crop_grid(const CrosswordGrid& grid) {
    const auto bounds = letter_bounds(grid);
    if (!bounds) {
        return grid;
    }
    CrosswordGrid cropped;
    for (std::size_t r = bounds->top; r <= bounds->bottom; ++r) {
        // The bounds are inclusive and the iterator range is not, hence the + 1: columns 3 to 7
        // make 5 cells.
        cropped.emplace_back(grid[r].begin() + bounds->left, grid[r].begin() + bounds->right + 1);
    }
    return cropped;
}

// Subtract this from a placement to find it on the cropped grid: with an origin of row 4, column
// 3, a word at row 6, column 3 moves to row 2, column 0.
GridOrigin crop_origin(const CrosswordGrid& grid) {
    const auto bounds = letter_bounds(grid);
    if (!bounds) {
        return {};
    }
    return {static_cast<int>(bounds->top), static_cast<int>(bounds->left)};
}

bool can_place(const CrosswordGrid& grid, int size, const std::vector<std::string>& cells, int r,
               int c, int dr, int dc) {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const int row = r + i * dr;
        const int column = c + i * dc;
        // The edges are tested before the grid is read, since callers pass starts outside it.
        if (row < 0 || row >= size || column < 0 || column >= size) {
            return false;
        }
        const auto& cell = grid[row][column];
        // A filled cell is fine when it holds the same character; that is how words cross.
        // Neighbouring cells are not looked at, so words may touch side by side.
        if (cell != EMPTY_CELL && cell != cells[i]) {
            return false;
        }
    }
    return true;
}

// Checks nothing itself: call it only with a spot that `can_place` has accepted for the same
// cells.
void place(CrosswordGrid& grid, const std::vector<std::string>& cells, int r, int c, int dr,
           int dc) {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        grid[r + i * dr][c + i * dc] = cells[i];
    }
}

}  // namespace kvilo
