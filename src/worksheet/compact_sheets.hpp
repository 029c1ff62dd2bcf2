#pragma once

#include <functional>
#include <string>
#include <vector>

#include "generator/plan.hpp"
#include "generator/random_source.hpp"
#include "pages/canvas.hpp"
#include "pages/geometry.hpp"
#include "pages/render_page.hpp"
#include "pages/text_fit.hpp"
#include "worksheet/exercise_block.hpp"

namespace kvilo {

// Between one exercise's lowest mark and the next one's highest on a compact sheet.
inline constexpr double EXERCISE_GAP = cm(0.8);

// Where an exercise stands on its sheet: its own page's drawing moved down by `drop` pt.
struct SheetPlace {
    std::size_t exercise;
    double drop;
};

struct CompactSheet {
    std::string level_label;
    std::vector<SheetPlace> places;
};

// The exercises of a worksheet that follow one another down its sheets.
struct CompactWorksheet {
    std::vector<ExerciseBlock> exercises;
    // The random source as each exercise found it, so that its solved copy shuffles alike.
    std::vector<RandomSource> random_before;
    std::vector<CompactSheet> sheets;
    // How every exercise was drawn, for its solved copy.
    PageOptions options;
    // In the classroom layout the first sheet carries the name line, with the pupil's name.
    std::string pupil_name;
};

// Lays out the planned pages on sheets in plan order. An exercise that opens a sheet stands where
// it stands on its own page; the next one starts EXERCISE_GAP below the lowest mark before it,
// while it ends above the footer's room (CONTENT_BOTTOM); otherwise, and with each new level, a
// new sheet begins. The pages' random draws are made here, in page order; what does not fit its
// room goes to `warnings`, named after the sheet the exercise stands on. In the classroom layout
// the first exercise stands lower, under the name line with `pupil_name` on it.
CompactWorksheet lay_out_compact(const Fonts& fonts, const Json& questions,
                                 const WorksheetPlan& plan, RandomSource& rng,
                                 const PageOptions& options, FitWarnings* warnings,
                                 std::string_view pupil_name = {});

// The classroom layout's order of the plan's pages on compact sheets: as lay_out_compact lays
// them out, but where the next exercise does not fit under those on a sheet that is still more
// than half empty, the first later exercise of the level that fits goes there first. Lays the
// exercises out with a copy of `rng`, with no warnings.
std::vector<std::size_t> paper_order(const Fonts& fonts, const Json& questions,
                                     const WorksheetPlan& plan, RandomSource rng,
                                     const PageOptions& options);

// The order paper_order chooses for `exercises`, those of `plan`'s pages laid out as their own
// pages; `options` tell whether the first sheet carries the name line.
std::vector<std::size_t> sheet_order(const std::vector<ExerciseBlock>& exercises,
                                     const WorksheetPlan& plan, const PageOptions& options);

// Draws the sheets, numbered from `first_pn` of `total`, each with the header band once, a thin
// rule between two exercises, and what `finish_sheet` adds; ends every sheet.
void draw_compact_sheets(PdfCanvas& c, const Fonts& fonts, const CompactWorksheet& worksheet,
                         int first_pn, int total, const std::function<void()>& finish_sheet = {});

// The sheets once more, solved, numbered from `first_pn` of `total`: each exercise of `plan`
// solved where the pupil's stands, lower only by as much as a solved exercise above it grew, and
// "Решение" in the band. Answers that do not fit, and exercises pushed into the footer's room,
// go to `warnings`.
void draw_solved_sheets(PdfCanvas& c, const Fonts& fonts, const Json& questions,
                        const WorksheetPlan& plan, const CompactWorksheet& worksheet, int first_pn,
                        int total, FitWarnings* warnings,
                        const std::function<void()>& finish_sheet = {});

}  // namespace kvilo
