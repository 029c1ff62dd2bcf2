#include "pages/key_page.hpp"

#include <algorithm>

#include "pages/frame.hpp"

namespace kvilo {

namespace {

constexpr double COL_GAP = cm(1.2);
constexpr double COL_W = (PAGE_W - 2 * MARGIN - COL_GAP) / 2;
constexpr double X1 = MARGIN;
constexpr double X2 = MARGIN + COL_W + COL_GAP;
constexpr double FIRST_LINE_Y = PAGE_H - cm(3.1);
// Rows and the continuation lines of a long answer stand on one pitch, so the columns line up.
constexpr double LINE_PITCH = cm(0.45);
constexpr double CONTINUATION_INDENT = cm(0.4);
// No line stands below this baseline; the last row stands 0.1 cm above it.
constexpr double LOWEST_BASELINE = cm(2.2);
constexpr double KEY_SIZE = 10;

// The size at which no unbreakable piece of `line` is wider than a continuation line; never
// under 8 pt.
double key_line_size(std::string_view f_reg, std::string_view line,
                     std::vector<std::string>& not_fitting) {
    double size = KEY_SIZE;
    for (const auto& word : unbreakable_pieces(line)) {
        size = std::min(size, size_to_fit({f_reg, KEY_SIZE}, word, COL_W - CONTINUATION_INDENT));
    }
    if (size < SMALLEST_TEXT_SIZE) {
        not_fitting.push_back("редът " + quoted_in_warning(line) + " не се побира в колоната");
        return SMALLEST_TEXT_SIZE;
    }
    return size;
}

}  // namespace

// Each line goes in the column whose next baseline is higher, the left one on a tie. A line
// that the rows left on the page cannot hold goes on to the next key page.
KeyLayout lay_out_key(std::string_view f_reg, const std::vector<std::string>& lines) {
    KeyLayout key;
    int page = 0;
    double y1 = FIRST_LINE_Y;
    double y2 = FIRST_LINE_Y;
    for (const auto& line : lines) {
        const double size = key_line_size(f_reg, line, key.not_fitting);
        const auto broken = break_text({f_reg, size}, line, COL_W, COL_W - CONTINUATION_INDENT);
        const double height = (broken.size() - 1) * LINE_PITCH;
        if (std::max(y1, y2) - height < LOWEST_BASELINE && std::min(y1, y2) < FIRST_LINE_Y) {
            ++page;
            y1 = y2 = FIRST_LINE_Y;
        }
        const bool left = y1 >= y2;
        double& y = left ? y1 : y2;
        for (std::size_t k = 0; k < broken.size(); ++k) {
            // A line taller than a whole column goes on at the top of the next key page.
            if (y < LOWEST_BASELINE) {
                ++page;
                y1 = y2 = FIRST_LINE_Y;
            }
            const double x = (left ? X1 : X2) + (k > 0 ? CONTINUATION_INDENT : 0);
            key.placed.push_back({page, x, y, size, broken[k]});
            y -= LINE_PITCH;
        }
    }
    key.pages = page + 1;
    return key;
}

void page_key(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold, int pn, int total,
              const KeyLayout& key, FitWarnings* warnings,
              const std::function<void()>& finish_page) {
    const FitReport report("Ключ", warnings);
    for (const auto& item : key.not_fitting) {
        report.did_not_fit(item);
    }
    auto next = key.placed.begin();
    for (int page = 0; page < key.pages; ++page) {
        if (page > 0) {
            if (finish_page)
                finish_page();
            c.show_page();
        }
        draw_header(c, f_reg, f_bold, WORKSHEET_TITLE, "Ключ (за учителя)", "Ключ", pn + page,
                    total);
        // The lines are drawn in the black the header leaves behind.
        double size = KEY_SIZE;
        c.set_font(f_reg, size);
        for (; next != key.placed.end() && next->page == page; ++next) {
            if (next->size != size) {
                size = next->size;
                c.set_font(f_reg, size);
            }
            c.draw_string(next->x, next->y, next->text);
        }
    }
    if (finish_page)
        finish_page();
}

}  // namespace kvilo
