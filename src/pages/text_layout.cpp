#include "pages/text_layout.hpp"

#include <algorithm>

#include "pages/frame.hpp"

namespace kvilo {

namespace {

constexpr double LINE_END_INSET = cm(0.3);
constexpr double LINE_RAISE = cm(0.1);
constexpr Color NOTE_COLOR = rgb("#475569");

}  // namespace

void draw_text_list(PdfCanvas& c, std::span<const std::string> texts, double x, double y,
                    double pitch) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].empty()) {
            c.draw_string(x, y - i * pitch, texts[i]);
        }
    }
}

void draw_answer_columns(PdfCanvas& c, std::span<const std::string> entries, std::size_t left_count,
                         double y, const AnswerColumns& columns) {
    const auto split = std::min(left_count, entries.size());
    const double line_w = columns.column_w - columns.line_start - LINE_END_INSET;
    const auto draw_column = [&](std::span<const std::string> column, double x) {
        for (std::size_t row = 0; row < column.size(); ++row) {
            const double baseline = y - row * columns.pitch;
            c.draw_string(x, baseline, column[row]);
            draw_lines(c, x + columns.line_start, baseline + LINE_RAISE, line_w, 1);
        }
    };
    draw_column(entries.first(split), MARGIN);
    draw_column(entries.subspan(split), columns.right_x);
}

void draw_coloured_text(PdfCanvas& c, std::string_view font, double size, Color fill, double x,
                        double y, std::string_view text) {
    c.set_font(font, size);
    c.set_fill_color(fill);
    c.draw_string(x, y, text);
    c.set_fill_color(BLACK);
}

void draw_note(PdfCanvas& c, std::string_view f_reg, double y, std::string_view text) {
    draw_coloured_text(c, f_reg, 10, NOTE_COLOR, MARGIN, y, text);
}

}  // namespace kvilo
