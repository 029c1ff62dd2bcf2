#pragma once

#include <string_view>

#include "generator/random_source.hpp"
#include "pages/answer_rooms.hpp"
#include "pages/canvas.hpp"
#include "pages/classroom.hpp"
#include "pages/text_fit.hpp"
#include "template/template.hpp"

namespace kvilo {

// Texts too long for their rooms break into lines or are set smaller, never under 8 pt; what
// does not fit even then is drawn as written and named in `warnings`. On a solved copy each page
// says in `answers` where its answers go.

// Task 4: the sentences of the level's `pack` (its filltext: sent, bank, ans) in one frame, its
// word bank in another, then six lines for the answers. `ans` is not drawn.
void page_fill_text(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                    std::string_view level_label, int pn, int total, const Json& pack,
                    FitWarnings* warnings = nullptr, AnswerRooms* answers = nullptr,
                    const Classroom* classroom = nullptr);

// Task 5: each sentence's "|"-separated parts shuffled, with a line to write it in order. Draws
// one shuffle per sentence from `rng`, in sentence order.
void page_order(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                std::string_view level_label, int pn, int total, const Json& sentences,
                RandomSource& rng, FitWarnings* warnings = nullptr, AnswerRooms* answers = nullptr,
                const Classroom* classroom = nullptr);

}  // namespace kvilo
