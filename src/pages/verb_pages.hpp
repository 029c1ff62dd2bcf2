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

// The verb pages number their tasks afresh: the copy page has tasks 1 and 2, the mix page goes on
// with 2 to 5.

// The level's `text` (its verb_copy_text) in a frame to copy out, one line per line feed, with
// lines for the copy and a line to rate the work.
void page_verb_copy_underline(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                              std::string_view level_label, int pn, int total, const Json& text,
                              FitWarnings* warnings = nullptr, AnswerRooms* answers = nullptr,
                              const Classroom* classroom = nullptr);

// Four verb tasks: a shuffled bank of the chosen verbs for their sentences, verbs to form from
// base words, opposites to write, and the level's verb_cloze text with its bank. Draws one
// shuffle from `rng`, of the first bank.
void page_verb_mix(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                   std::string_view level_label, int pn, int total, const Json& choose_items,
                   const Json& derive_items, const Json& opp_items, const Json& cloze_pack,
                   RandomSource& rng, FitWarnings* warnings = nullptr,
                   AnswerRooms* answers = nullptr, const Classroom* classroom = nullptr);

}  // namespace kvilo
