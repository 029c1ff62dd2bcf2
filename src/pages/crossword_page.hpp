#pragma once

#include <string_view>

#include "pages/answer_rooms.hpp"
#include "pages/canvas.hpp"
#include "pages/text_fit.hpp"
#include "template/template.hpp"

namespace kvilo {

// Texts too long for their rooms break into lines or are set smaller, never under 8 pt; what
// does not fit even then is drawn as written and named in `warnings`.

// Task 6: the crossword of the six [word, clue] pairs as an empty grid of white answer cells and
// grey blocked cells, with the numbered clues of the placed words to its right. No letter stands
// in the grid; `numbered` puts each listed clue's number in the first cell of its word and its
// direction and letter count in the list. On a solved copy `answers` takes every placed letter,
// and the grid shows the numbers all the same.
void page_crossword(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                    std::string_view level_label, int pn, int total, const Json& words_and_clues,
                    FitWarnings* warnings = nullptr, bool numbered = false,
                    AnswerRooms* answers = nullptr);

}  // namespace kvilo
