#pragma once

#include <string_view>

#include "generator/plan.hpp"
#include "pages/answer_rooms.hpp"
#include "pages/render_page.hpp"

namespace kvilo {

// The solved copy of a planned page: the page exactly as the pupil's, "Решение: " before its
// subtitle, and its answers written in ANSWER_INK into the rooms its renderer gives them. The
// context's random source stands as it stood before the pupil's page was drawn, so the copy
// shuffles alike, and its options are the pupil's page's. Answers that do not fit their rooms
// even at 10 pt go to the context's warnings; the pupil's own texts were reported with the
// pupil's page.
void render_solved_page(const PageContext& ctx, const PlannedPage& page, int pn, int total);

// Writes the answers of `rooms` over the page drawn so far. Leaves the fill and stroke black.
void draw_answers(PdfCanvas& c, std::string_view f_reg, const AnswerRooms& rooms,
                  FitWarnings* warnings);

}  // namespace kvilo
