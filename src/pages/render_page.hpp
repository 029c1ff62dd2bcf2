#pragma once

#include <optional>
#include <string_view>

#include "generator/plan.hpp"
#include "generator/random_source.hpp"
#include "pages/canvas.hpp"
#include "pages/classroom.hpp"
#include "pages/text_fit.hpp"

namespace kvilo {

// The two registered font names every renderer draws with.
struct Fonts {
    std::string_view reg;
    std::string_view bold;
};

struct AnswerRooms;

// How a page is drawn besides its plan.
struct PageOptions {
    // The crossword's clue numbers in the first cells of their words, and in the clue list each
    // clue's direction and letter count.
    bool crossword_numbers = false;
    // A solved copy: the page says where its answers go here, and its header says it is one.
    AnswerRooms* answers = nullptr;
    // The classroom layout: room to write, and the tasks numbered once through the worksheet.
    std::optional<Classroom> classroom;
};

// The options of planned page `index` of `plan`: `base`, and in the classroom layout the running
// number of the page's first task.
PageOptions options_for_page(const PageOptions& base, const WorksheetPlan& plan, std::size_t index);

// Draws one planned page with the renderer of its type; a type with no renderer draws nothing.
// Does not end the page. What does not fit even at 8 pt goes to `warnings`.
void render_planned_page(PdfCanvas& c, const Fonts& fonts, const Json& questions,
                         const PlannedPage& page, int pn, int total, RandomSource& rng,
                         FitWarnings* warnings = nullptr, const PageOptions& options = {});

}  // namespace kvilo
