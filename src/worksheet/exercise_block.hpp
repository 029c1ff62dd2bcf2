#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "generator/plan.hpp"
#include "generator/random_source.hpp"
#include "pages/recorded_canvas.hpp"
#include "pages/render_page.hpp"
#include "pages/text_fit.hpp"

namespace kvilo {

// How far up and down drawing reaches, in pt above the page's bottom: text from its font's
// ascent to its descent, shapes with half their outline.
struct Extent {
    double top;
    double bottom;
};

// One exercise page laid out on a page of its own and kept, without its header band and footer,
// so that it can be drawn again lower down a sheet: the same drawing, only moved.
struct ExerciseBlock {
    std::string level_label;
    // Brings a canvas into the graphics state the exercise's own drawing starts from: what the
    // frame of its own page left behind.
    RecordedCanvas::Page start_state;
    // The exercise's own drawing, as on its own page, and how far it reaches; no extent when it
    // leaves no mark.
    RecordedCanvas::Page content;
    std::optional<Extent> extent;
    // What the page draws last in the footer's room, below CONTENT_BOTTOM (the copy page's
    // self-assessment line): it stays at the foot of whatever sheet the exercise stands on.
    RecordedCanvas::Page foot;
    std::optional<Extent> foot_extent;
    // A solved copy's answers, written over its content and moved with it; `extent` holds them.
    RecordedCanvas::Page answers;
};

// Lays out `page` on a page of its own, as the plain worksheet would draw it as page `pn`, with
// the random draws of that page. What does not fit goes to `warnings`, named after page `pn`.
ExerciseBlock record_exercise(const Fonts& fonts, const Json& questions, const PlannedPage& page,
                              int pn, RandomSource& rng, const PageOptions& options,
                              FitWarnings* warnings);

// The solved copy of `page` laid out as record_exercise lays out the pupil's, with the random
// source `rng` as the pupil's page found it and the pupil's page's `options`. Answers that do not
// fit go to `warnings`, named after page `pn`; the pupil's own texts were reported with the
// pupil's page.
ExerciseBlock record_solved_exercise(const Fonts& fonts, const Json& questions,
                                     const PlannedPage& page, int pn, RandomSource rng,
                                     PageOptions options, FitWarnings* warnings);

// Draws a recorded exercise page whose level is `level_label` with the name line under its
// header band, the pupil's `name` on it, and all the page drew below its band NAME_LINE_ROOM
// lower.
void draw_below_name_line(PdfCanvas& c, const Fonts& fonts, const RecordedCanvas::Page& page,
                          std::string_view level_label, std::string_view name);

// Draws the block on the current page of `c`, its content and then its answers moved down by
// `drop` pt and its foot where it stood, whatever graphics state `c` is in.
void draw_exercise_block(PdfCanvas& c, const ExerciseBlock& block, double drop);

// How far each of `ops` reaches when drawn after `start_state`; none for a call that leaves no
// mark (a change of state, an empty text).
std::vector<std::optional<Extent>> mark_extents(const RecordedCanvas::Page& start_state,
                                                const RecordedCanvas::Page& ops);

// The extent of all the marks together; none when there is no mark.
std::optional<Extent> joined(std::span<const std::optional<Extent>> marks);

}  // namespace kvilo
