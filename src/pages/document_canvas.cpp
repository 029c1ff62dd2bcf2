/*
 * Turns canvas calls into PDF content stream operators. Setters only record the wanted colours,
 * width and font; the drawing calls compare the colours and width with what the page already holds
 * and write the difference. All strings go through draw_text, and all shapes end in paint. Both
 * sets of state start over with each page, so a caller has to set the font again after show_page
 * before drawing text.
 */
#include "pages/document_canvas.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "pages/geometry.hpp"
#include "pages/round_rect_outline.hpp"
#include "pdf/font_registry.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

inline constexpr double DEFAULT_LINE_WIDTH = 1.0;

// The outline of a shape, traced in the page's content stream.
struct StreamPath {
    // Refers to the page current when the shape is drawn, so it is made anew for each outline and
    // not kept.
    pdf::ContentStream& page;
    void move_to(double x, double y) { page.m(x, y); }
    void line_to(double x, double y) { page.l(x, y); }
    void curve_to(double x1, double y1, double x2, double y2, double x3, double y3) {
        page.c(x1, y1, x2, y2, x3, y3);
    }
    void close() { page.h(); }
};

double component(unsigned char value) {
    // PDF colour operators take shares from 0 to 1: 107 becomes about 0.42.
    return value / 255.0;
}

// The character in quotes and by its number; a control or format character has only its
// number, since the text would not show it.
std::string character_text(char32_t cp) {
    if (!u_isgraph(static_cast<UChar32>(cp))) {
        return code_point_name(cp);
    }
    std::string utf8;
    icu::UnicodeString(static_cast<UChar32>(cp)).toUTF8String(utf8);
    return "„" + utf8 + "“ (" + code_point_name(cp) + ")";
}

}  // namespace

DocumentCanvas::DocumentCanvas(Writer writer)
    : writer_(std::move(writer)), document_(PAGE_W, PAGE_H) {
    // Gives the first page the same starting state as those that follow a show_page.
    reset_page_state();
}

void DocumentCanvas::set_font(std::string_view name, double size) {
    const FontFace font = find_font(name);
    if (!font) {
        throw std::logic_error("font is not registered: " + std::string(name));
    }
    // The number is the document's handle for this font, used later for widths and glyphs. The
    // canvas keeps 0 for "no font set".
    font_ = document_.use_font(font);
    font_size_ = size;
}

void DocumentCanvas::set_fill_color(Color color) {
    fill_ = color;
}

void DocumentCanvas::set_stroke_color(Color color) {
    stroke_ = color;
}

void DocumentCanvas::set_line_width(double width) {
    line_width_ = width;
}

void DocumentCanvas::draw_string(double x, double y, std::string_view text) {
    draw_text(x, y, text, 0.0);
}

void DocumentCanvas::draw_right_string(double x, double y, std::string_view text) {
    draw_text(x, y, text, 1.0);
}

void DocumentCanvas::draw_centred_string(double x, double y, std::string_view text) {
    draw_text(x, y, text, 0.5);
}

void DocumentCanvas::draw_text(double x, double y, std::string_view text, double share_left) {
    // Checked before the empty text below, so a forgotten font shows up even when there is nothing
    // to draw.
    if (font_ == 0) {
        throw std::logic_error("text drawn before a font was set on the page");
    }
    if (text.empty()) {
        return;
    }
    if (share_left != 0.0) {
        // Moves the start left by a share of the width: a text 100 pt wide centred on x = 300
        // starts at 250. Text that starts at x skips the measuring.
        x -= share_left * document_.font(font_).width(text, font_size_);
    }
    // Glyphs are painted in the fill colour, so it has to be in force before they are shown.
    use_fill(fill_);
    document_.page().show_glyphs(font_, font_size_, x, y, document_.glyphs(font_, text));
}

void DocumentCanvas::rect(double x, double y, double w, double h, bool stroke, bool fill) {
    document_.page().re(x, y, w, h);
    paint(stroke, fill);
}

void DocumentCanvas::round_rect(double x, double y, double w, double h, double radius, bool stroke,
                                bool fill) {
    StreamPath path{document_.page()};
    trace_round_rect(path, x, y, w, h, radius);
    paint(stroke, fill);
}

void DocumentCanvas::line(double x1, double y1, double x2, double y2) {
    document_.page().m(x1, y1);
    document_.page().l(x2, y2);
    paint(true, false);
}

void DocumentCanvas::paint(bool stroke, bool fill) {
    pdf::ContentStream& page = document_.page();
    if (fill) {
        use_fill(fill_);
    }
    if (stroke) {
        use_stroke(stroke_);
        if (line_width_ != page_line_width_) {
            page.w(line_width_);
            page_line_width_ = line_width_;
        }
    }
    if (fill && stroke) {
        page.B();
    } else if (fill) {
        page.f();
    } else if (stroke) {
        page.S();
    } else {
        // Ends the path without painting it, so that it does not run on into the next shape.
        page.n();
    }
}

void DocumentCanvas::use_fill(Color color) {
    if (color != page_fill_) {
        document_.page().rg(component(color.r), component(color.g), component(color.b));
        page_fill_ = color;
    }
}

void DocumentCanvas::use_stroke(Color color) {
    if (color != page_stroke_) {
        document_.page().RG(component(color.r), component(color.g), component(color.b));
        page_stroke_ = color;
    }
}

void DocumentCanvas::show_page() {
    document_.end_page();
    // A new PDF page begins with black colours and a line width of 1, whatever the last one ended
    // with. The page_ fields must return to these values, or a colour carried over from the last
    // page would be taken as already set and not written.
    reset_page_state();
}

void DocumentCanvas::reset_page_state() {
    fill_ = page_fill_ = BLACK;
    stroke_ = page_stroke_ = BLACK;
    line_width_ = page_line_width_ = DEFAULT_LINE_WIDTH;
    // Makes text on the new page throw until set_font is called.
    font_ = 0;
}

void DocumentCanvas::save() {
    document_.finish(writer_);
}

void DocumentCanvas::report_missing_characters(FitWarnings& warnings, int first_page,
                                               int first_number) {
    // Takes the list out of the document, so a later call reports only what has been gathered
    // since. In a class set, each pupil's pages can thus be reported on their own.
    for (const auto& missing : document_.take_missing_characters()) {
        // With first_page 5 and first_number 1, document page 7 is reported as page 3.
        const int number = missing.page - first_page + first_number;
        warnings.push_back("Стр. " + std::to_string(number) + ": шрифтът няма знака " +
                           character_text(missing.code_point) + "; на мястото му е квадратче");
    }
}

}  // namespace kvilo
