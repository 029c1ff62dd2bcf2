#pragma once

#include <string_view>

#include "pages/page_context.hpp"
#include "template/template.hpp"

namespace kvilo {

// Texts too long for their rooms break into lines or are set smaller, never under 8 pt; what
// does not fit even then is drawn as written and named in the context's warnings.

// Task 6: the crossword of the six [word, clue] pairs as an empty grid of white answer cells and
// grey blocked cells, with the numbered clues of the placed words to its right. No letter stands
// in the grid. The crossword numbers option makes it a true crossword, whose letters touch only
// where words cross: each cell where a word starts carries its number in reading order, the clues
// stand in two lists, across and down, with their letter counts, and a word with no room is named
// in the warnings. On a solved copy the answer rooms take every placed letter; the plain grid
// shows its clues' numbers too.
void page_crossword(const PageContext& ctx, const PageAt& at, const Json& words_and_clues);

}  // namespace kvilo
