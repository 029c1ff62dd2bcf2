/*
 * Chooses the function that draws a planned page by looking up the page's type in a fixed table.
 * All renderers share one signature, so a page that takes its data in several parts goes through a
 * small adapter. A page's options are derived separately and must already be in the context when
 * the page is rendered, since nothing here adds them.
 */
#include "pages/render_page.hpp"

#include <map>

#include "pages/crossword_page.hpp"
#include "pages/fill_order_pages.hpp"
#include "pages/sentence_pages.hpp"
#include "pages/verb_pages.hpp"
#include "pages/word_pages.hpp"
#include "pages/word_pairs_page.hpp"
#include "pages/word_sort_pages.hpp"

namespace kvilo {

namespace {

using Renderer = void (*)(const PageContext& ctx, const PageAt& at, const Json& data);

// The verb page's data holds its four parts in order: choose, derive, opposites, cloze.
void verb_mix_parts(const PageContext& ctx, const PageAt& at, const Json& data) {
    page_verb_mix(ctx, at, data.at(0), data.at(1), data.at(2), data.at(3));
}

// Built on the first call and kept for the whole run. The keys view string literals, which live as
// long. A new page type needs its entry here, or its pages stay blank.
const std::map<std::string_view, Renderer>& renderers() {
    static const std::map<std::string_view, Renderer> table = {
        {"match", page_match},
        {"num", page_number},
        {"ortho", page_ortho},
        {"fill", page_fill_text},
        {"order", page_order},
        {"cross", page_crossword},
        {"verb_copy", page_verb_copy_underline},
        {"verb_mix", verb_mix_parts},
        {"marks", page_sentence_marks},
        {"syllables", page_syllables},
        {"capitals", page_capitals},
        {"gender", page_gender_nouns},
        {"pairs", page_word_pairs},
    };
    return table;
}

}  // namespace

PageOptions options_for_page(const PageOptions& base, const WorksheetPlan& plan,
                             std::size_t index) {
    PageOptions options = base;
    // Without the classroom layout neither the plan nor the index is looked at; with it, at()
    // throws for an index that has no entry.
    if (options.classroom)
        options.classroom->first_task = first_task_numbers(plan).at(index);
    return options;
}

void render_planned_page(const PageContext& ctx, const PlannedPage& page, int pn, int total) {
    const auto renderer = renderers().find(page.typ);
    if (renderer != renderers().end()) {
        renderer->second(ctx, {page.lvl_label, pn, total}, page.data);
    }
}

}  // namespace kvilo
