#pragma once

#include <string_view>

#include "generator/plan.hpp"
#include "generator/random_source.hpp"
#include "pages/canvas.hpp"
#include "pages/text_fit.hpp"

namespace kvilo {

// The two registered font names every renderer draws with.
struct Fonts {
    std::string_view reg;
    std::string_view bold;
};

// Draws one planned page with the renderer of its type; a type with no renderer draws nothing.
// Does not end the page. What does not fit even at 8 pt goes to `warnings`.
void render_planned_page(PdfCanvas& c, const Fonts& fonts, const Json& questions,
                         const PlannedPage& page, int pn, int total, RandomSource& rng,
                         FitWarnings* warnings = nullptr);

}  // namespace kvilo
