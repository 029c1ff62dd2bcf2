#pragma once

#include <string_view>

#include "pages/page_context.hpp"
#include "template/template.hpp"

namespace kvilo {

// Texts too long for their rooms break into lines or are set smaller, never under 8 pt; what
// does not fit even then is drawn as written and named in the context's warnings. On a solved
// copy each page says in the context's answer rooms where its answers go.

// The verb pages number their tasks afresh: the copy page has tasks 1 and 2, the mix page goes on
// with 2 to 5.

// The level's `text` (its verb_copy_text) in a frame to copy out, one line per line feed, with
// lines for the copy and a line to rate the work.
void page_verb_copy_underline(const PageContext& ctx, const PageAt& at, const Json& text);

// Four verb tasks: a shuffled bank of the chosen verbs for their sentences, verbs to form from
// base words, opposites to write, and the level's verb_cloze text with its bank. Draws one
// shuffle from the context's random source, of the first bank.
void page_verb_mix(const PageContext& ctx, const PageAt& at, const Json& choose_items,
                   const Json& derive_items, const Json& opp_items, const Json& cloze_pack);

}  // namespace kvilo
