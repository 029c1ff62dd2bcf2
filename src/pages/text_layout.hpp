#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "pages/canvas.hpp"
#include "pages/geometry.hpp"

namespace kvilo {

// How the pages lay out lists of texts. Nothing is measured: every text stands on one line at
// its baseline, in the font the page has set.

// One text under another from baseline y down, `pitch` apart, left-aligned at x, in the font
// and fill in force. An empty text draws nothing and still takes its place.
void draw_text_list(PdfCanvas& c, std::span<const std::string> texts, double x, double y,
                    double pitch);

// Two columns of entries, each with an answer line on its baseline. The left column starts at
// the margin and takes the first `left_count` entries, the right one takes the rest.
struct AnswerColumns {
    double column_w;
    double right_x;
    double line_start;  // from the start of an entry to the start of its line
    double pitch;       // between baselines
};

// Each answer line ends 0.3 cm short of its column's right edge, 0.1 cm above the baseline.
void draw_answer_columns(PdfCanvas& c, std::span<const std::string> entries, std::size_t left_count,
                         double y, const AnswerColumns& columns);

// A text in a colour of its own, left-aligned; the fill goes back to black after it.
void draw_coloured_text(PdfCanvas& c, std::string_view font, double size, Color fill, double x,
                        double y, std::string_view text);

// The grey note in small print ("Препис:") at the left margin.
void draw_note(PdfCanvas& c, std::string_view f_reg, double y, std::string_view text);

}  // namespace kvilo
