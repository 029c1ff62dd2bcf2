#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pages/canvas.hpp"
#include "pages/color.hpp"

namespace kvilo {

// Every document carries this creation date, so the same drawing gives the same bytes.
inline constexpr const char* PDF_CREATION_DATE = "2026-01-01T00:00:00Z";

// A PdfCanvas on cairo's PDF surface. The document is built in memory; save() hands the finished
// bytes to the writer, and nothing else leaves the canvas. Text uses fonts from the font
// registry, embedded as subsets.
class CairoPdfCanvas final : public PdfCanvas {
  public:
    using Writer = std::function<void(std::string_view pdf_bytes)>;

    explicit CairoPdfCanvas(Writer writer);
    CairoPdfCanvas(const CairoPdfCanvas&) = delete;
    CairoPdfCanvas& operator=(const CairoPdfCanvas&) = delete;

    // Throws std::logic_error for a name that is not registered.
    void set_font(std::string_view name, double size) override;
    void set_fill_color(Color color) override;
    void set_stroke_color(Color color) override;
    void set_line_width(double width) override;

    // Throw std::logic_error when no font is set on the current page.
    void draw_string(double x, double y, std::string_view text) override;
    void draw_right_string(double x, double y, std::string_view text) override;
    void draw_centred_string(double x, double y, std::string_view text) override;

    void rect(double x, double y, double w, double h, bool stroke, bool fill) override;
    void round_rect(double x, double y, double w, double h, double radius, bool stroke,
                    bool fill) override;
    void line(double x1, double y1, double x2, double y2) override;

    void show_page() override;

    // Finishes the document and calls the writer once with it; throws GenerationError when cairo
    // could not produce it.
    void save() override;

  private:
    // `share_left` is the part of the text's width that lies left of x: 0, 1 or 1/2.
    void draw_text(double x, double y, std::string_view text, double share_left);
    void paint_path(bool stroke, bool fill);
    void use_color(Color color);
    void reset_page_state();

    Writer writer_;
    std::string
        bytes_;  // Declared before the surface, which may still write while it is destroyed.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
    Color fill_;
    Color stroke_;
    bool has_font_ = false;
};

}  // namespace kvilo
