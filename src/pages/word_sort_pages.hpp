#pragma once

#include "pages/page_context.hpp"
#include "template/template.hpp"

namespace kvilo {

// The pages of the word pools a level may hold. A word too wide for its room is set smaller,
// never under 8 pt; what does not fit even then is named in the context's warnings. On a solved
// copy each page says in the context's answer rooms where its answers go.

// Each of the syllables `words` whole, in one column, with a long line to write it split. The
// solved copy writes it as the template splits it ("у-чи-ли-ще").
void page_syllables(const PageContext& ctx, const PageAt& at, const Json& words);

// The nouns of the [noun, gender] `nouns` in a frame, in their order, then three columns headed
// "един", "една", "едно", each with lines enough for the largest group. The solved copy writes
// each noun on the next line of its column.
void page_gender_nouns(const PageContext& ctx, const PageAt& at, const Json& nouns);

}  // namespace kvilo
