#pragma once

#include <string_view>

#include "pages/canvas.hpp"
#include "pages/geometry.hpp"

namespace kvilo {

// The page frame every worksheet page shares: a pale header band with the title, the page's
// subtitle and its level label, and the page number at the bottom right.

inline constexpr std::string_view WORKSHEET_TITLE = "УПРАЖНЕНИЯ ПО БЪЛГАРСКИ ЕЗИК";

// The first task heading of every exercise page sits 0.65 cm below the band.
inline constexpr double FIRST_TASK_Y = PAGE_H - cm(3.25);

inline constexpr double DEFAULT_LINE_GAP = cm(0.85);
inline constexpr double DEFAULT_BOX_RADIUS = 10.0;  // pt
inline constexpr Color DEFAULT_BOX_STROKE = rgb("#1F2937");

// Leaves the regular font at 9.5 pt and the fill black.
void draw_header(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                 std::string_view title, std::string_view subtitle, std::string_view level_label,
                 int page_no, int total_pages);

// "{num}." in bold, the instruction 0.8 cm further right whatever the number's width; with
// `clear_of_number`, as the classroom layout's running numbers of two digits need, 0.2 cm after a
// number too wide for that. Leaves the regular font at 12.2 pt and the fill #111827, which the
// text drawn after it inherits.
void task_title(PdfCanvas& c, std::string_view f_bold, std::string_view f_reg, int num,
                std::string_view text, double x, double y, bool clear_of_number = false);

// n ruled lines from y downwards; leaves the stroke #6B7280 at 0.7 pt even when n is 0.
void draw_lines(PdfCanvas& c, double x, double y, double w, int n, double gap = DEFAULT_LINE_GAP);

// A rounded frame, stroked 1 pt and not filled, so what lies under it stays visible.
void draw_box(PdfCanvas& c, double x, double y, double w, double h, double r = DEFAULT_BOX_RADIUS,
              Color stroke = DEFAULT_BOX_STROKE);

}  // namespace kvilo
