#pragma once

#include "generator/plan.hpp"
#include "pages/page_context.hpp"

namespace kvilo {

// The options of planned page `index` of `plan`: `base`, and in the classroom layout the running
// number of the page's first task.
PageOptions options_for_page(const PageOptions& base, const WorksheetPlan& plan, std::size_t index);

// Draws one planned page as page `pn` of `total` with the renderer of its type; a type with no
// renderer draws nothing. Does not end the page. What does not fit even at 8 pt goes to the
// context's warnings.
void render_planned_page(const PageContext& ctx, const PlannedPage& page, int pn, int total);

}  // namespace kvilo
