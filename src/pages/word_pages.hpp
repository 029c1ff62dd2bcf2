#pragma once

#include <string_view>

#include "pages/page_context.hpp"
#include "template/template.hpp"

namespace kvilo {

// The first three tasks of a level. Only the word each task shows is drawn; the answers reach
// the teacher through the answer key, and on a solved copy through the context's answer rooms,
// where each page says where its answers go. What does not fit even at 8 pt goes to the
// context's warnings.

// Task 1: twelve words in two outer columns, every question of the template in a frame between
// them. `items` are (word, tag) pairs; the tag is never shown.
void page_match(const PageContext& ctx, const PageAt& at, const Json& items);

// Task 2: each singular of the (singular, plural) `pairs` with a line for its plural, then lines
// for two sentences.
void page_number(const PageContext& ctx, const PageAt& at, const Json& pairs);

// Task 3: the pattern of each (pattern, letter, word) triple, its "__" shown as a square, with a
// line for the whole word.
void page_ortho(const PageContext& ctx, const PageAt& at, const Json& words);

}  // namespace kvilo
