#include "pages/render_page.hpp"

#include <functional>
#include <map>

#include "pages/crossword_page.hpp"
#include "pages/fill_order_pages.hpp"
#include "pages/verb_pages.hpp"
#include "pages/word_pages.hpp"

namespace kvilo {

namespace {

struct PageCall {
    PdfCanvas& c;
    const Fonts& fonts;
    const Json& questions;
    const PlannedPage& page;
    int pn;
    int total;
    RandomSource& rng;
    FitWarnings* warnings;
    const PageOptions& options;

    const Classroom* classroom() const { return options.classroom ? &*options.classroom : nullptr; }
};

using Renderer = void (*)(const PageCall&);

// The verb page's data holds its four parts in order: choose, derive, opposites, cloze.
const Json& part(const Json& data, std::size_t index) {
    return data.at(index);
}

const std::map<std::string_view, Renderer>& renderers() {
    static const std::map<std::string_view, Renderer> table = {
        {"match",
         [](const PageCall& p) {
             page_match(p.c, p.fonts.reg, p.fonts.bold, p.questions, p.page.lvl_label, p.pn,
                        p.total, p.page.data, p.warnings, p.options.answers, p.classroom());
         }},
        {"num",
         [](const PageCall& p) {
             page_number(p.c, p.fonts.reg, p.fonts.bold, p.page.lvl_label, p.pn, p.total,
                         p.page.data, p.warnings, p.options.answers, p.classroom());
         }},
        {"ortho",
         [](const PageCall& p) {
             page_ortho(p.c, p.fonts.reg, p.fonts.bold, p.page.lvl_label, p.pn, p.total,
                        p.page.data, p.warnings, p.options.answers, p.classroom());
         }},
        {"fill",
         [](const PageCall& p) {
             page_fill_text(p.c, p.fonts.reg, p.fonts.bold, p.page.lvl_label, p.pn, p.total,
                            p.page.data, p.warnings, p.options.answers, p.classroom());
         }},
        {"order",
         [](const PageCall& p) {
             page_order(p.c, p.fonts.reg, p.fonts.bold, p.page.lvl_label, p.pn, p.total,
                        p.page.data, p.rng, p.warnings, p.options.answers, p.classroom());
         }},
        {"cross",
         [](const PageCall& p) {
             page_crossword(p.c, p.fonts.reg, p.fonts.bold, p.page.lvl_label, p.pn, p.total,
                            p.page.data, p.warnings, p.options.crossword_numbers, p.options.answers,
                            p.classroom());
         }},
        {"verb_copy",
         [](const PageCall& p) {
             page_verb_copy_underline(p.c, p.fonts.reg, p.fonts.bold, p.page.lvl_label, p.pn,
                                      p.total, p.page.data, p.warnings, p.options.answers,
                                      p.classroom());
         }},
        {"verb_mix",
         [](const PageCall& p) {
             const Json& d = p.page.data;
             page_verb_mix(p.c, p.fonts.reg, p.fonts.bold, p.page.lvl_label, p.pn, p.total,
                           part(d, 0), part(d, 1), part(d, 2), part(d, 3), p.rng, p.warnings,
                           p.options.answers, p.classroom());
         }},
    };
    return table;
}

}  // namespace

PageOptions options_for_page(const PageOptions& base, const WorksheetPlan& plan,
                             std::size_t index) {
    PageOptions options = base;
    if (options.classroom)
        options.classroom->first_task = first_task_numbers(plan).at(index);
    return options;
}

void render_planned_page(PdfCanvas& c, const Fonts& fonts, const Json& questions,
                         const PlannedPage& page, int pn, int total, RandomSource& rng,
                         FitWarnings* warnings, const PageOptions& options) {
    const auto renderer = renderers().find(page.typ);
    if (renderer != renderers().end()) {
        renderer->second({c, fonts, questions, page, pn, total, rng, warnings, options});
    }
}

}  // namespace kvilo
