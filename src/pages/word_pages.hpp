#pragma once

#include <string_view>

#include "pages/answer_rooms.hpp"
#include "pages/canvas.hpp"
#include "pages/classroom.hpp"
#include "pages/text_fit.hpp"
#include "template/template.hpp"

namespace kvilo {

// The first three tasks of a level. Only the word each task shows is drawn; the answers reach
// the teacher through the answer key, and on a solved copy through `answers`, where each page
// says where its answers go. What does not fit even at 8 pt goes to `warnings`.

// Task 1: twelve words in two outer columns, every question of the template in a frame between
// them. `items` are (word, tag) pairs; the tag is never shown.
void page_match(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                const Json& questions, std::string_view level_label, int pn, int total,
                const Json& items, FitWarnings* warnings = nullptr, AnswerRooms* answers = nullptr,
                const Classroom* classroom = nullptr);

// Task 2: each singular of the (singular, plural) `pairs` with a line for its plural, then lines
// for two sentences.
void page_number(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                 std::string_view level_label, int pn, int total, const Json& pairs,
                 FitWarnings* warnings = nullptr, AnswerRooms* answers = nullptr,
                 const Classroom* classroom = nullptr);

// Task 3: the pattern of each (pattern, letter, word) triple, its "__" shown as a square, with a
// line for the whole word.
void page_ortho(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                std::string_view level_label, int pn, int total, const Json& words,
                FitWarnings* warnings = nullptr, AnswerRooms* answers = nullptr,
                const Classroom* classroom = nullptr);

}  // namespace kvilo
