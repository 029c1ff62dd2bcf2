#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generator/page_text.hpp"
#include "template/template.hpp"

namespace kvilo {

// Rows from the top, cells from the left; each cell one character (one code point, UTF-8) of a
// placed word, or EMPTY_CELL.
using CrosswordGrid = std::vector<std::vector<std::string>>;
inline constexpr std::string_view EMPTY_CELL = "#";

// One placed word. `row` and `column` are those of its first character in the uncropped grid;
// `direction` is 'H' (left to right) or 'V' (top to bottom).
struct Placement {
    std::string word;  // upper-cased
    int row;
    int column;
    char direction;
    std::string clue;

    friend bool operator==(const Placement&, const Placement&) = default;
};

// How far one character of a word is from the next: (0, 1) across ('H'), (1, 0) down ('V').
struct Step {
    int dr;
    int dc;
};

Step step_of(char direction);

struct Crossword {
    CrosswordGrid grid;
    std::vector<Placement> placements;  // in input order, less the words that found no room
};

// A word as the grid takes it: upper-cased in full (Cyrillic letters become their capitals), each
// code point, letter or not, one cell.
struct GridWord {
    std::string text;
    std::vector<std::string> cells;
};

// Word `n` of a crossword, from 0; one that is no valid UTF-8 is reported as standing on
// `content`.
GridWord grid_word(const std::string& word, std::size_t n, const PageContent& content);

// The crossword page's grid is this many cells across and down: no longer word fits it.
inline constexpr int CROSSWORD_GRID_SIZE = 9;

// Lays the [word, clue] pairs on a size × size grid: the first across the middle row, each later
// one crossing a placed word where the letters allow, else on the first free run of a row. A word
// with no room is dropped. The same pairs always give the same crossword.
Crossword build_crossword(const Json& words_and_clues, int size = CROSSWORD_GRID_SIZE);

// The same, for a page: a pair that is not two texts is reported as standing on `content`.
Crossword build_crossword(const Json& words_and_clues, int size, const PageContent& content);

// The smallest rectangle that holds every letter; a grid without letters comes back whole.
CrosswordGrid crop_grid(const CrosswordGrid& grid);

// The cell of the uncropped grid that is the cropped grid's top-left cell.
struct GridOrigin {
    int row = 0;
    int column = 0;

    friend bool operator==(const GridOrigin&, const GridOrigin&) = default;
};

GridOrigin crop_origin(const CrosswordGrid& grid);

// The word's cells, `cells`, fit with its first character at (r, c), stepping (dr, dc): each
// cell inside the grid and empty or holding the same character.
bool can_place(const CrosswordGrid& grid, int size, const std::vector<std::string>& cells, int r,
               int c, int dr, int dc);

void place(CrosswordGrid& grid, const std::vector<std::string>& cells, int r, int c, int dr,
           int dc);

}  // namespace kvilo
