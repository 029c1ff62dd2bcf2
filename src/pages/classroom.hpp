#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generator/plan.hpp"
#include "pages/canvas.hpp"
#include "pages/geometry.hpp"
#include "pages/text_fit.hpp"

namespace kvilo {

// "За класната стая": paper a class can follow. The room a pupil writes in is measured here, once,
// for every page that takes the layout.

// Between two writing lines, and between two rows that each carry one.
inline constexpr double CLASSROOM_LINE_GAP = cm(1.0);
// The shortest line a word is copied on.
inline constexpr double CLASSROOM_COPY_LINE = cm(4.0);
// The side of the square the missing letter is written in.
inline constexpr double CLASSROOM_LETTER_BOX = cm(0.75);
// Clear room between the lowest mark of a printed line and the writing line under it, so that
// the capitals a pupil writes keep off the print.
inline constexpr double CLASSROOM_CLEAR_ROOM = cm(0.8);
// How much wider than the widest word of its bank a gap is.
inline constexpr double CLASSROOM_GAP_SPARE = cm(1.0);

// How one page is drawn in the classroom layout.
struct Classroom {
    // The running number of the page's first task: the tasks are numbered once through the
    // pupil's pages of a worksheet.
    int first_task = 1;
};

// How far apart the writing lines of a page stand: `plain` on a plain page.
double line_gap(const Classroom* classroom, double plain);

// The texts as the page draws them: in the classroom layout each gap (a run of underscores)
// lengthened to the widest word of its `bank` at `font`, and CLASSROOM_GAP_SPARE more.
std::vector<std::string> with_gaps_for_bank(const Classroom* classroom, const TextFont& font,
                                            std::vector<std::string> texts,
                                            std::span<const std::string> bank);

// The missing-letter page draws each square of a pattern as a box of CLASSROOM_LETTER_BOX. In the
// text that is measured and fitted, these spaces stand in its place, a little wider than the box.
inline constexpr std::string_view LETTER_BOX_STAND_IN = "      ";

// Draws `pattern` at (x, baseline) in `font`, which the canvas has set: its letters as text and
// each square as a box centred where its stand-in stands, its bottom a little below the
// baseline. Leaves the stroke #6B7280 at 1 pt.
void draw_letter_boxes(PdfCanvas& c, const TextFont& font, std::string_view pattern, double x,
                       double baseline);

// The number task `index` (from 0) of a page shows: its own number `own` on a plain page, the
// running one in the classroom layout.
int task_number(const Classroom* classroom, int index, int own);

// A task a page sets: its instruction, and the pool that feeds it, by which the template's
// headings replace the instruction. The word pairs' instruction is the template's own heading.
struct PageTask {
    std::string_view text;
    std::string_view pool;
};

// The tasks a page of type `typ` sets, in the order it sets them; none for a type without a page.
const std::vector<PageTask>& tasks_of(std::string_view typ);

// The running number of each planned page's first task, counted from 1 through the plan.
std::vector<int> first_task_numbers(const WorksheetPlan& plan);

// How far the exercise of a worksheet's first page moves down for the name line above it.
inline constexpr double NAME_LINE_ROOM = cm(1.2);

// "Име: ____  Клас: ____  Дата: ____" under the header band of the pupil's first page, with the
// pupil's name written on its first line when the class set has one. Leaves the fill black.
void draw_name_line(PdfCanvas& c, std::string_view f_reg, std::string_view name);

}  // namespace kvilo
