/*
 * Draws the parts that pages share: the header band with its footer number, the task heading,
 * ruled lines and rounded boxes. Each function sets the colours, fonts and line widths it needs
 * and does not restore the earlier ones, so what it leaves set carries over into the caller's next
 * drawing. Titles, subtitles and task texts shrink to their room, while the level label, the page
 * number and the task number keep fixed sizes.
 */
#include "pages/frame.hpp"

#include <algorithm>
#include <string>

#include "pages/text_fit.hpp"

namespace kvilo {

namespace {

constexpr double BAND_H = cm(2.6);
// 27.1 cm above the page's foot. FIRST_TASK_Y in the header, 26.45 cm, is a figure of its own and
// has to move with the band.
constexpr double BAND_BOTTOM = PAGE_H - BAND_H;
constexpr double RIGHT_EDGE = PAGE_W - MARGIN;
constexpr double TASK_INDENT = cm(0.8);
constexpr double NUMBER_SPACE = cm(0.2);

constexpr Color BAND_FILL = rgb("#F3F6FB");
constexpr Color TITLE_COLOR = rgb("#1F2937");
constexpr Color SUBTITLE_COLOR = rgb("#334155");
constexpr Color LEVEL_COLOR = rgb("#0F766E");
constexpr Color FOOTER_COLOR = rgb("#64748B");
constexpr Color TASK_COLOR = rgb("#111827");
constexpr Color RULE_COLOR = rgb("#6B7280");

constexpr double RULE_WIDTH = 0.7;
// The title keeps this far from the level label at its right.
constexpr double TITLE_GAP = cm(0.5);
constexpr double BOX_LINE_WIDTH = 1.0;

// The size of a one-line text in a room `width` wide: its own when it fits, else smaller, never
// under 8 pt.
double size_in_room(const TextFont& font, std::string_view text, double width) {
    // The floor wins over the fit: a text that would need 6 pt is set at 8 pt and runs past its
    // room.
    return std::max(SMALLEST_TEXT_SIZE, size_to_fit(font, text, width));
}

}  // namespace

void draw_header(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                 std::string_view title, std::string_view subtitle, std::string_view level_label,
                 int page_no, int total_pages) {
    c.set_fill_color(BAND_FILL);
    // Filled before any text is drawn, since it would cover what already stood there.
    c.rect(0, BAND_BOTTOM, PAGE_W, BAND_H, false, true);

    // The label is measured in the font and size it is drawn in below, so the two must change
    // together.
    const double title_room =
        RIGHT_EDGE - width_of({f_bold, 10.5}, level_label) - TITLE_GAP - MARGIN;
    c.set_fill_color(TITLE_COLOR);
    c.set_font(f_bold, size_in_room({f_bold, 16}, title, title_room));
    c.draw_string(MARGIN, BAND_BOTTOM + cm(1.78), title);

    c.set_font(f_reg, size_in_room({f_reg, 11.3}, subtitle, RIGHT_EDGE - MARGIN));
    c.set_fill_color(SUBTITLE_COLOR);
    c.draw_string(MARGIN, BAND_BOTTOM + cm(0.68), subtitle);

    // The level label stands 1.8 cm above the band's edge, a shade higher than the title.
    c.set_fill_color(LEVEL_COLOR);
    c.set_font(f_bold, 10.5);
    c.draw_right_string(RIGHT_EDGE, BAND_BOTTOM + cm(1.8), level_label);

    c.set_fill_color(FOOTER_COLOR);
    c.set_font(f_reg, 9.5);
    c.draw_right_string(RIGHT_EDGE, cm(1.05),
                        "Стр. " + std::to_string(page_no) + "/" + std::to_string(total_pages));

    c.set_fill_color(BLACK);
}

void task_title(PdfCanvas& c, std::string_view f_bold, std::string_view f_reg, int num,
                std::string_view text, double x, double y, bool clear_of_number) {
    const std::string number = std::to_string(num) + ".";
    c.set_font(f_bold, 13.5);
    c.set_fill_color(TASK_COLOR);
    c.draw_string(x, y, number);

    const double indent =
        clear_of_number ? std::max(TASK_INDENT, width_of({f_bold, 13.5}, number) + NUMBER_SPACE)
                        : TASK_INDENT;
    // The indent comes off the room as well, so a text moved right by a wide number still ends at
    // the right margin.
    c.set_font(f_reg, size_in_room({f_reg, 12.2}, text, RIGHT_EDGE - x - indent));
    c.draw_string(x + indent, y, text);
}

void draw_lines(PdfCanvas& c, double x, double y, double w, int n, double gap) {
    c.set_stroke_color(RULE_COLOR);
    c.set_line_width(RULE_WIDTH);
    for (int i = 0; i < n; ++i) {
        // The first line stands at y itself, so n lines span n - 1 gaps: six at 0.85 cm reach 4.25
        // cm down.
        const double line_y = y - i * gap;
        c.line(x, line_y, x + w, line_y);
    }
}

void draw_box(PdfCanvas& c, double x, double y, double w, double h, double r, Color stroke) {
    c.set_stroke_color(stroke);
    c.set_line_width(BOX_LINE_WIDTH);
    // x and y are the bottom-left corner, so a caller that knows the box's top passes the top less
    // h.
    c.round_rect(x, y, w, h, r, true, false);
}

}  // namespace kvilo
