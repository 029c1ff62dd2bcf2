#pragma once

#include <string_view>

#include "pages/color.hpp"

namespace kvilo {

// The drawing surface of a worksheet: points, origin at the page's bottom-left corner, y upward.
// The graphics state (font, fill, stroke, line width) stays in force on a page until changed;
// every page starts with black fill and stroke and a 1 pt line.
class PdfCanvas {
  public:
    virtual ~PdfCanvas() = default;

    // `name` is a registered font name (BG, BG-B); `size` in points.
    virtual void set_font(std::string_view name, double size) = 0;
    virtual void set_fill_color(Color color) = 0;
    virtual void set_stroke_color(Color color) = 0;
    virtual void set_line_width(double width) = 0;

    // Text on one line at baseline y, in the fill colour; never wrapped, clipped or shrunk.
    virtual void draw_string(double x, double y, std::string_view text) = 0;
    virtual void draw_right_string(double x, double y, std::string_view text) = 0;
    virtual void draw_centred_string(double x, double y, std::string_view text) = 0;

    // (x, y) is the lower-left corner.
    virtual void rect(double x, double y, double w, double h, bool stroke, bool fill) = 0;
    virtual void round_rect(double x, double y, double w, double h, double radius, bool stroke,
                            bool fill) = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;

    // Ends the current page; the next one starts in the default state.
    virtual void show_page() = 0;

    // Writes the finished document; nothing reaches the output before this.
    virtual void save() = 0;
};

}  // namespace kvilo
