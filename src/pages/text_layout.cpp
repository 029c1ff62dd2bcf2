/*
 * Turns fitted sizes and positions into canvas calls. Fitting happens elsewhere (size_to_fit,
 * fit_entry, or a ListLayout passed in); the code here draws at the resulting size and reports
 * texts that did not fit. The canvas's current font is shared state: the list, room and column
 * functions expect the caller to have set `font` and hand it back at that size, while the coloured
 * texts set their own font and leave it set.
 */
#include "pages/text_layout.hpp"

#include <algorithm>

#include "pages/frame.hpp"

namespace kvilo {

namespace {

constexpr double LINE_END_INSET = cm(0.3);
constexpr double LINE_RAISE = cm(0.1);
constexpr Color NOTE_COLOR = rgb("#475569");

// Draws at `size` in the page's font; a text set smaller switches back to font.size after it.
template <class Draw>
void draw_at_size(PdfCanvas& c, const TextFont& font, double size, Draw&& draw) {
    // Exact comparison is enough, since a text that fits keeps font.size untouched; the canvas
    // then gets no font calls at all.
    if (size != font.size)
        c.set_font(font.name, size);
    draw();
    if (size != font.size)
        c.set_font(font.name, font.size);
}

}  // namespace

void draw_list(PdfCanvas& c, const TextFont& font, const ListLayout& layout) {
    draw_at_size(c, font, layout.size, [&] {
        for (const auto& text : layout.texts) {
            for (const auto& line : text.lines)
                c.draw_string(line.x, line.y, line.text);
        }
    });
}

void draw_in_room(PdfCanvas& c, const TextFont& font, Anchor anchor, double x, double y,
                  std::string_view text, double width, const FitReport& report) {
    const double size = size_to_fit(font, text, width);
    const bool smaller = size < font.size && size >= SMALLEST_TEXT_SIZE;
    // size_to_fit goes below 8 pt when even 8 pt is too wide. The text is then reported and still
    // drawn, at full font.size, so it overruns its room.
    if (size < SMALLEST_TEXT_SIZE)
        report.did_not_fit(quoted_in_warning(text) + " не се побира на мястото си");
    draw_at_size(c, font, smaller ? size : font.size, [&] {
        if (anchor == Anchor::centre)
            c.draw_centred_string(x, y, text);
        else
            c.draw_string(x, y, text);
    });
}

std::vector<AnswerLine> draw_answer_columns(PdfCanvas& c, const TextFont& font,
                                            std::span<const std::string> entries,
                                            std::size_t left_count, double y,
                                            const AnswerColumns& columns, const FitReport& report,
                                            const EntryDraw& draw_entry,
                                            std::span<const std::string> answers) {
    std::vector<AnswerLine> lines;
    // With 7 entries and a left_count of 4, indices 0–3 go left and 4–6 right; a left_count above
    // the number of entries leaves the right column empty.
    const auto split = std::min(left_count, entries.size());
    const double line_end = columns.column_w - LINE_END_INSET;
    const auto draw_column = [&](std::size_t first, std::size_t count, double x) {
        for (std::size_t row = 0; row < count; ++row) {
            const std::size_t index = first + row;
            const double baseline = y - row * columns.pitch;
            // Measured at the size the answer will be written in, at least 10 pt, even if the
            // entry itself is set smaller. Zero, for an entry without an answer, asks for no
            // growth.
            const double answer_w =
                index < answers.size() ? width_of(answer_font(font), answers[index]) + ANSWER_INDENT
                                       : 0;
            const auto fit = fit_entry(font, entries[index],
                                       {x, x + columns.line_start, x + line_end, answer_w});
            if (!fit.fits)
                report.did_not_fit(quoted_in_warning(entries[index]) +
                                   " не се побира пред линията си");
            draw_at_size(c, font, fit.size, [&] {
                if (draw_entry)
                    draw_entry({font.name, fit.size}, x, baseline, index);
                else
                    c.draw_string(x, baseline, entries[index]);
            });
            // Takes a width, not an end point: a line whose start moved gets longer or shorter
            // while its right end stays put.
            draw_lines(c, fit.line_start, baseline + LINE_RAISE, x + line_end - fit.line_start, 1);
            lines.push_back(
                {x, fit.size, baseline, fit.line_start, x + line_end, baseline + LINE_RAISE});
        }
    };
    // Left before right keeps the returned lines in entry order, so a caller can match them to its
    // answers by index.
    draw_column(0, split, MARGIN);
    draw_column(split, entries.size() - split, columns.right_x);
    return lines;
}

void draw_coloured_text(PdfCanvas& c, std::string_view font, double size, Color fill, double x,
                        double y, std::string_view text) {
    // Only the fill is reset afterwards; a caller drawing more text in another font must set it
    // again.
    c.set_font(font, size);
    c.set_fill_color(fill);
    c.draw_string(x, y, text);
    c.set_fill_color(BLACK);
}

void draw_note(PdfCanvas& c, std::string_view f_reg, double y, std::string_view text) {
    draw_coloured_text(c, f_reg, 10, NOTE_COLOR, MARGIN, y, text);
}

}  // namespace kvilo
