#pragma once

#include "pages/page_context.hpp"
#include "template/template.hpp"

namespace kvilo {

// The pages of the sentence pools a level may hold. A sentence too wide for its row is set
// smaller, never under 8 pt; what does not fit even then is named in the context's warnings. On
// a solved copy each page says in the context's answer rooms where its answers go.

// The `sentences` of sentence_marks, numbered, each without the marks that end it and with a box
// after it to write them in. The solved copy writes the marks in the boxes.
void page_sentence_marks(const PageContext& ctx, const PageAt& at, const Json& sentences);

// The `sentences` of capitals, numbered, each in small letters with a line under it to copy it
// with its capitals. The solved copy writes each sentence as the template has it on its line.
void page_capitals(const PageContext& ctx, const PageAt& at, const Json& sentences);

}  // namespace kvilo
