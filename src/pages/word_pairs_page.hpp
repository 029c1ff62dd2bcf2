#pragma once

#include "pages/page_context.hpp"
#include "template/template.hpp"

namespace kvilo {

// The word_pairs page under the template's own heading: the first word of each pair in the left
// column, the second words in the right one in the order the plan drew for them, a dot beside
// each word to join. `pack` holds `heading`, `pairs` and `right`, the pair whose second word each
// row of the right column shows. A word too wide for its column is set smaller, never under
// 8 pt; what does not fit even then is named in the context's warnings. The solved copy joins
// the dots of each pair.
void page_word_pairs(const PageContext& ctx, const PageAt& at, const Json& pack);

}  // namespace kvilo
