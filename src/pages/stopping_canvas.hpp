#pragma once

#include <stop_token>

#include "generator/errors.hpp"
#include "pages/canvas.hpp"

namespace kvilo {

// Hands every drawing call on to `target`, and ends the generation with GenerationStopped at the
// end of a page once `stop` is asked: a worksheet of a big template takes long, and the window
// that asked for it may have moved on.
class StoppingCanvas final : public PdfCanvas {
  public:
    StoppingCanvas(PdfCanvas& target, std::stop_token stop) : target_(target), stop_(stop) {}

    void set_font(std::string_view name, double size) override { target_.set_font(name, size); }
    void set_fill_color(Color color) override { target_.set_fill_color(color); }
    void set_stroke_color(Color color) override { target_.set_stroke_color(color); }
    void set_line_width(double width) override { target_.set_line_width(width); }
    void draw_string(double x, double y, std::string_view text) override {
        target_.draw_string(x, y, text);
    }
    void draw_right_string(double x, double y, std::string_view text) override {
        target_.draw_right_string(x, y, text);
    }
    void draw_centred_string(double x, double y, std::string_view text) override {
        target_.draw_centred_string(x, y, text);
    }
    void rect(double x, double y, double w, double h, bool stroke, bool fill) override {
        target_.rect(x, y, w, h, stroke, fill);
    }
    void round_rect(double x, double y, double w, double h, double radius, bool stroke,
                    bool fill) override {
        target_.round_rect(x, y, w, h, radius, stroke, fill);
    }
    void line(double x1, double y1, double x2, double y2) override { target_.line(x1, y1, x2, y2); }
    void show_page() override {
        if (stop_.stop_requested()) {
            throw GenerationStopped();
        }
        target_.show_page();
    }
    void save() override { target_.save(); }

  private:
    PdfCanvas& target_;
    std::stop_token stop_;
};

}  // namespace kvilo
