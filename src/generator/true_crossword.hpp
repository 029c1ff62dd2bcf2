#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "generator/crossword.hpp"
#include "generator/page_text.hpp"
#include "template/template.hpp"

namespace kvilo {

// The numbered crossword's grid is a true crossword: letters touch only where words cross, so
// every run of two or more letters, across or down, is exactly one placed word, and a child sees
// where each word begins and ends.

// Where the page's 9 × 9 cannot hold every word, the grid grows up to this side.
inline constexpr int LARGEST_CROSSWORD_SIZE = 13;

struct TrueCrossword {
    // The grid is the smallest rectangle that holds the placed words; the placements count rows
    // and columns in it, in input order less the dropped words.
    Crossword crossword;
    // The pair each placement comes from, counted from 0 in the input.
    std::vector<std::size_t> pairs;
    // The words that found no room, as the template writes them, in input order.
    std::vector<std::string> dropped;
};

// Places as many of the [word, clue] pairs as it can, every word after the first crossing one
// placed before it: each word in turn as the first, the others in every order and at every
// crossing, on a 9 × 9 grid and, where that cannot hold them all, on larger ones up to 13 × 13.
// A word that crosses none stands apart, touching nothing. A word of fewer than two letters,
// longer than the grid or holding the empty cell's "#" is dropped. The same pairs always give the
// same crossword.
TrueCrossword build_true_crossword(const Json& words_and_clues, const PageContent& content);

// A placed word, by its place in the placements, with the number of the cell it starts in.
struct NumberedWord {
    int number;
    std::size_t placement;
};

// The cells where words start are numbered 1, 2, … in reading order, top to bottom and left to
// right; a cell that starts a word across and one down carries one number for both.
struct CrosswordNumbering {
    std::vector<NumberedWord> across;  // by number
    std::vector<NumberedWord> down;    // by number
};

CrosswordNumbering number_in_reading_order(const std::vector<Placement>& placements);

}  // namespace kvilo
