#pragma once

#include "generator/random_source.hpp"
#include "pages/page_context.hpp"

namespace kvilo::testing {

// A page's context as a worksheet gives it, drawing on `c` with the fonts registered as BG and
// BG-B and the random source `rng`. A default `questions` lives until the end of the statement
// that draws the page.
inline PageContext test_context(PdfCanvas& c, RandomSource& rng, FitWarnings* warnings = nullptr,
                                const PageOptions& options = {},
                                const Json& questions = Json::array()) {
    return {c, {"BG", "BG-B"}, questions, rng, warnings, options};
}

// The context of a page that draws nothing from the random source.
inline PageContext test_context(PdfCanvas& c, FitWarnings* warnings = nullptr,
                                const PageOptions& options = {},
                                const Json& questions = Json::array()) {
    static RandomSource never_drawn(0);
    return test_context(c, never_drawn, warnings, options, questions);
}

// The options of a solved copy, which says in `rooms` where its answers go.
inline PageOptions solved_into(AnswerRooms& rooms) {
    PageOptions options;
    options.answers = &rooms;
    return options;
}

}  // namespace kvilo::testing
