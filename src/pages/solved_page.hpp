#pragma once

#include <string_view>

#include "generator/plan.hpp"
#include "generator/random_source.hpp"
#include "pages/answer_rooms.hpp"
#include "pages/canvas.hpp"
#include "pages/render_page.hpp"

namespace kvilo {

// The solved copy of a planned page: the page exactly as the pupil's, "Решение: " before its
// subtitle, and its answers written in ANSWER_INK into the rooms its renderer gives them. `rng`
// is the random source as it stood before the pupil's page was drawn, so the copy shuffles alike,
// and `options` are the pupil's page's. Answers that do not fit their rooms even at 10 pt go to
// `warnings`; the pupil's own texts were reported with the pupil's page.
void render_solved_page(PdfCanvas& c, const Fonts& fonts, const Json& questions,
                        const PlannedPage& page, int pn, int total, RandomSource rng,
                        PageOptions options, FitWarnings* warnings = nullptr);

// Writes the answers of `rooms` over the page drawn so far. Leaves the fill and stroke black.
void draw_answers(PdfCanvas& c, std::string_view f_reg, const AnswerRooms& rooms,
                  FitWarnings* warnings);

}  // namespace kvilo
