#pragma once

#include <string_view>

#include "pages/page_context.hpp"
#include "template/template.hpp"

namespace kvilo {

// Texts too long for their rooms break into lines or are set smaller, never under 8 pt; what
// does not fit even then is drawn as written and named in the context's warnings. On a solved
// copy each page says in the context's answer rooms where its answers go.

// Task 4: the sentences of the level's `pack` (its filltext: sent, bank, ans) in one frame, its
// word bank in another, then six lines for the answers. `ans` is not drawn.
void page_fill_text(const PageContext& ctx, const PageAt& at, const Json& pack);

// Task 5: each sentence's "|"-separated parts shuffled, with a line to write it in order. Draws
// one shuffle per sentence from the context's random source, in sentence order.
void page_order(const PageContext& ctx, const PageAt& at, const Json& sentences);

}  // namespace kvilo
