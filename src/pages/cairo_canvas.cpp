/*
 * Draws pages through cairo into a PDF that gathers in bytes_ and reaches the writer only in
 * save(). Drawing calls turn the upward y into cairo's downward one, then build a path or a row of
 * glyphs. A cairo context has one source colour for filling and stroking alike, so both colours
 * are kept here and the right one is set just before painting; font and line width go straight to
 * the context. Each page needs its own set_font before any text, and save() comes last because it
 * finishes the surface.
 */
#include "pages/cairo_canvas.hpp"

#include <cairo-pdf.h>

#include <numbers>
#include <stdexcept>
#include <utility>

#include "generator/errors.hpp"
#include "pdf/font_registry.hpp"
#include "pages/geometry.hpp"

namespace kvilo {

namespace {

// Cairo's own default is 2, so the width has to be set explicitly.
inline constexpr double DEFAULT_LINE_WIDTH = 1.0;

// Cairo calls this from C code, which an exception must not pass through, so running out of memory
// is reported as a status instead.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

// The page's y axis points up, cairo's down. Coordinates are flipped one by one: a flipped matrix
// would mirror the glyphs.
double flip(double y) {
    return PAGE_H - y;
}

// Cairo allocates these arrays, so they must go back through its own free functions.
struct GlyphsFree {
    void operator()(cairo_glyph_t* glyphs) const { cairo_glyph_free(glyphs); }
};
struct ClustersFree {
    void operator()(cairo_text_cluster_t* clusters) const { cairo_text_cluster_free(clusters); }
};

// From the first glyph's origin to the end of the last glyph's advance.
double advance_width(cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count) {
    // Needs at least one glyph; draw_text returns early on empty text.
    const cairo_glyph_t& last = glyphs[count - 1];
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font, &last, 1, &extents);
    // A glyph's x is only its origin, so the last advance is added: origins at 100 and 130 with a
    // last advance of 6 give 36.
    return last.x - glyphs[0].x + extents.x_advance;
}

}  // namespace

// Cairo keeps the address of bytes_ as the stream's target, so the canvas must stay where it was
// built; the deleted copy operations also rule out moving it.
CairoPdfCanvas::CairoPdfCanvas(Writer writer)
    : writer_(std::move(writer)),
      surface_(cairo_pdf_surface_create_for_stream(append_bytes, &bytes_, PAGE_W, PAGE_H),
               cairo_surface_destroy),
      cr_(nullptr, cairo_destroy) {
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                   PDF_CREATION_DATE);
    cr_.reset(cairo_create(surface_.get()));
    reset_page_state();
}

void CairoPdfCanvas::set_font(std::string_view name, double size) {
    const FontFace face = find_font(name);
    // Checked before the context is touched, so an unknown name leaves the current font in force.
    if (!face) {
        throw std::logic_error("font is not registered: " + std::string(name));
    }
    cairo_set_font_face(cr_.get(), face.get());
    cairo_set_font_size(cr_.get(), size);
    has_font_ = true;
}

void CairoPdfCanvas::set_fill_color(Color color) {
    fill_ = color;
}

void CairoPdfCanvas::set_stroke_color(Color color) {
    stroke_ = color;
}

void CairoPdfCanvas::set_line_width(double width) {
    cairo_set_line_width(cr_.get(), width);
}

void CairoPdfCanvas::draw_string(double x, double y, std::string_view text) {
    draw_text(x, y, text, 0.0);
}

void CairoPdfCanvas::draw_right_string(double x, double y, std::string_view text) {
    draw_text(x, y, text, 1.0);
}

void CairoPdfCanvas::draw_centred_string(double x, double y, std::string_view text) {
    draw_text(x, y, text, 0.5);
}

void CairoPdfCanvas::draw_text(double x, double y, std::string_view text, double share_left) {
    // Cairo would otherwise draw in a default font without complaint. The check precedes the one
    // for empty text, so a forgotten font shows up even there.
    if (!has_font_) {
        throw std::logic_error("text drawn before a font was set on the page");
    }
    if (text.empty()) {
        return;
    }
    // The glyphs are laid out by their advances alone (cairo neither kerns nor shapes here), and
    // on a PDF surface the advances are unhinted, so the width is exactly what the PDF shows.
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr_.get());
    // Null arrays tell cairo to allocate them itself.
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t cluster_flags{};
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
        font, x, flip(y), text.data(), static_cast<int>(text.size()), &glyphs, &glyph_count,
        &clusters, &cluster_count, &cluster_flags);
    // Ownership is taken before the status is checked, so the throw below leaks nothing.
    const std::unique_ptr<cairo_glyph_t, GlyphsFree> glyphs_owner(glyphs);
    const std::unique_ptr<cairo_text_cluster_t, ClustersFree> clusters_owner(clusters);
    // Text that is not valid UTF-8 ends up here.
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::invalid_argument(std::string("cannot lay out text: ") +
                                    cairo_status_to_string(status));
    }
    // The width is known only after the layout, so the glyphs are laid out from x and then moved
    // left: centred at 300 with a width of 80, they move by 40 and run from 260 to 340.
    if (share_left != 0.0) {
        const double shift = share_left * advance_width(font, glyphs, glyph_count);
        for (int i = 0; i < glyph_count; ++i) {
            glyphs[i].x -= shift;
        }
    }
    use_color(fill_);
    // With the clusters the PDF maps every glyph back to its characters, so text extracts exactly.
    cairo_show_text_glyphs(cr_.get(), text.data(), static_cast<int>(text.size()), glyphs,
                           glyph_count, clusters, cluster_count, cluster_flags);
}

void CairoPdfCanvas::rect(double x, double y, double w, double h, bool stroke, bool fill) {
    // Cairo starts a rectangle at its top-left corner, hence y + h: y 100 and h 50 give PAGE_H -
    // 150.
    cairo_rectangle(cr_.get(), x, flip(y + h), w, h);
    paint_path(stroke, fill);
}

void CairoPdfCanvas::round_rect(double x, double y, double w, double h, double radius, bool stroke,
                                bool fill) {
    using std::numbers::pi;
    cairo_t* cr = cr_.get();
    const double left = x + radius;
    const double right = x + w - radius;
    const double top = flip(y + h) + radius;
    const double bottom = flip(y) - radius;
    // Keeps cairo from joining an earlier current point to the first arc.
    cairo_new_sub_path(cr);
    // With y downward, angles grow clockwise on the page and -pi / 2 points up. The arcs go round
    // from the top-right corner; cairo joins each to the next with a straight side, and closing
    // the path adds the top one.
    cairo_arc(cr, right, top, radius, -pi / 2, 0);
    cairo_arc(cr, right, bottom, radius, 0, pi / 2);
    cairo_arc(cr, left, bottom, radius, pi / 2, pi);
    cairo_arc(cr, left, top, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
    paint_path(stroke, fill);
}

void CairoPdfCanvas::line(double x1, double y1, double x2, double y2) {
    cairo_move_to(cr_.get(), x1, flip(y1));
    cairo_line_to(cr_.get(), x2, flip(y2));
    paint_path(true, false);
}

void CairoPdfCanvas::paint_path(bool stroke, bool fill) {
    // The fill goes first, or it would cover the inner half of the outline. The preserving calls
    // keep the path for the stroke.
    if (fill) {
        use_color(fill_);
        cairo_fill_preserve(cr_.get());
    }
    if (stroke) {
        use_color(stroke_);
        cairo_stroke_preserve(cr_.get());
    }
    // Drops the path even when nothing was painted, so that it does not become part of the next
    // shape.
    cairo_new_path(cr_.get());
}

void CairoPdfCanvas::use_color(Color color) {
    cairo_set_source_rgb(cr_.get(), color.r / 255.0, color.g / 255.0, color.b / 255.0);
}

void CairoPdfCanvas::show_page() {
    cairo_show_page(cr_.get());
    // Cairo carries its font and line width over to the next page, so the defaults are restored by
    // hand.
    reset_page_state();
}

void CairoPdfCanvas::reset_page_state() {
    fill_ = BLACK;
    stroke_ = BLACK;
    cairo_set_line_width(cr_.get(), DEFAULT_LINE_WIDTH);
    has_font_ = false;
}

void CairoPdfCanvas::save() {
    // Finishing writes out the rest of the document, so neither the bytes nor the statuses are
    // final before it.
    cairo_surface_finish(surface_.get());
    cairo_status_t status = cairo_status(cr_.get());
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_status(surface_.get());
    }
    // Throws before the writer is called, so a failed document is never handed on.
    if (status != CAIRO_STATUS_SUCCESS) {
        throw GenerationError(std::string("Не мога да създам PDF файла:\n\n") +
                              cairo_status_to_string(status));
    }
    writer_(bytes_);
}

}  // namespace kvilo
