#include "pages/key_page.hpp"

#include "pages/frame.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr double COL_GAP = cm(1.2);
constexpr double COL_W = (PAGE_W - 2 * MARGIN - COL_GAP) / 2;
constexpr double X1 = MARGIN;
constexpr double X2 = MARGIN + COL_W + COL_GAP;
constexpr double FIRST_LINE_Y = PAGE_H - cm(3.1);
constexpr double LINE_PITCH = cm(0.45);
// No line starts below this baseline; the last row stands 0.1 cm above it.
constexpr double LOWEST_BASELINE = cm(2.2);

}  // namespace

void page_key(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold, int pn, int total,
              const std::vector<std::string>& lines) {
    draw_header(c, f_reg, f_bold, WORKSHEET_TITLE, "Ключ (за учителя)", "Ключ", pn, total);
    // The lines are drawn in the black the header leaves behind.
    c.set_font(f_reg, 10);

    double y1 = FIRST_LINE_Y;
    double y2 = FIRST_LINE_Y;
    for (const auto& line : lines) {
        if (y1 < LOWEST_BASELINE && y2 < LOWEST_BASELINE) {
            break;
        }
        const auto shown = first_code_points(line, KEY_LINE_MAX_CHARS);
        // A tie goes to the left column, so the lines alternate row by row.
        if (y1 >= y2) {
            c.draw_string(X1, y1, shown);
            y1 -= LINE_PITCH;
        } else {
            c.draw_string(X2, y2, shown);
            y2 -= LINE_PITCH;
        }
    }
}

}  // namespace kvilo
