#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pages/canvas.hpp"
#include "pages/geometry.hpp"
#include "pages/text_fit.hpp"

namespace kvilo {

// How the pages draw texts in their rooms (text_fit lays them out).

// The lines of a laid-out list, left-aligned, in the fill in force. The page has set `font`;
// a list set smaller switches to its own size and back.
void draw_list(PdfCanvas& c, const TextFont& font, const ListLayout& layout);

enum class Anchor { left, centre };

// One text on one line, anchored at x, in a room `width` wide: set smaller when wider, never
// under 8 pt. The page has set `font`; a text set smaller switches back after it.
void draw_in_room(PdfCanvas& c, const TextFont& font, Anchor anchor, double x, double y,
                  std::string_view text, double width, const FitReport& report);

// Two columns of entries, each with an answer line on its baseline. The left column starts at
// the margin and takes the first `left_count` entries, the right one takes the rest.
struct AnswerColumns {
    double column_w;
    double right_x;
    double line_start;  // from the start of an entry to the start of its line
    double pitch;       // between baselines
};

// An answer written on an answer line starts this far into it.
inline constexpr double ANSWER_INDENT = cm(0.05);

// An entry as drawn, and its answer line: from x1 to x2 at height y.
struct AnswerLine {
    double entry_x;
    double entry_size;
    double baseline;
    double x1;
    double x2;
    double y;
};

// Draws entry `index` at (x, baseline) in `font`, the page's font at the size the entry was
// fitted at, which the canvas has set.
using EntryDraw =
    std::function<void(const TextFont& font, double x, double baseline, std::size_t index)>;

// Each answer line ends 0.3 cm short of its column's right edge, 0.1 cm above the baseline. An
// entry too wide for the room before its line moves the line or is set smaller (fit_entry). The
// page has set `font`. Each entry is drawn whole, or by `draw_entry` when given. On a solved copy
// `answers` are what will be written on the lines, in `font` but never under 10 pt: a line too
// short for its answer grows. Returns the entries' lines, in the entries' order.
std::vector<AnswerLine> draw_answer_columns(PdfCanvas& c, const TextFont& font,
                                            std::span<const std::string> entries,
                                            std::size_t left_count, double y,
                                            const AnswerColumns& columns, const FitReport& report,
                                            const EntryDraw& draw_entry = {},
                                            std::span<const std::string> answers = {});

// A text in a colour of its own, left-aligned; the fill goes back to black after it.
void draw_coloured_text(PdfCanvas& c, std::string_view font, double size, Color fill, double x,
                        double y, std::string_view text);

// The grey note in small print ("Препис:") at the left margin.
void draw_note(PdfCanvas& c, std::string_view f_reg, double y, std::string_view text);

}  // namespace kvilo
