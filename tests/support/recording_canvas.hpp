#pragma once

#include <string>
#include <vector>

#include "pages/canvas.hpp"
#include "pages/geometry.hpp"

namespace kvilo::testing {

enum class Align { left, right, centre };
enum class Shape { rect, round_rect, line };

// The graphics state in force when something was drawn.
struct DrawState {
    std::string font;
    double size = 0;
    Color fill = BLACK;
    Color stroke = BLACK;
    double line_width = 1;
};

struct DrawnText {
    int page;
    Align align;
    double x, y;
    std::string text;
    DrawState state;
};

struct DrawnShape {
    int page;
    Shape shape;
    double x, y, w, h, radius;  // a line keeps its end point in (w, h)
    bool stroke, fill;
    DrawState state;
};

// A canvas that remembers every call, for exact geometry; pages start in the default state.
class RecordingCanvas : public PdfCanvas {
  public:
    void set_font(std::string_view name, double size) override {
        state.font = name;
        state.size = size;
    }
    void set_fill_color(Color color) override { state.fill = color; }
    void set_stroke_color(Color color) override { state.stroke = color; }
    void set_line_width(double width) override { state.line_width = width; }

    void draw_string(double x, double y, std::string_view text) override {
        texts.push_back({page, Align::left, x, y, std::string(text), state});
    }
    void draw_right_string(double x, double y, std::string_view text) override {
        texts.push_back({page, Align::right, x, y, std::string(text), state});
    }
    void draw_centred_string(double x, double y, std::string_view text) override {
        texts.push_back({page, Align::centre, x, y, std::string(text), state});
    }

    void rect(double x, double y, double w, double h, bool stroke, bool fill) override {
        shapes.push_back({page, Shape::rect, x, y, w, h, 0, stroke, fill, state});
    }
    void round_rect(double x, double y, double w, double h, double radius, bool stroke,
                    bool fill) override {
        shapes.push_back({page, Shape::round_rect, x, y, w, h, radius, stroke, fill, state});
    }
    void line(double x1, double y1, double x2, double y2) override {
        shapes.push_back({page, Shape::line, x1, y1, x2, y2, 0, true, false, state});
    }

    void show_page() override {
        ++page;
        state = DrawState{};
    }
    void save() override { ++saves; }

    // The texts of one page, in drawing order.
    std::vector<DrawnText> texts_on(int p) const {
        std::vector<DrawnText> on;
        for (const auto& t : texts) {
            if (t.page == p)
                on.push_back(t);
        }
        return on;
    }

    // The first text equal to `text`, or a failure.
    const DrawnText& text(const std::string& text) const {
        for (const auto& t : texts) {
            if (t.text == text)
                return t;
        }
        throw std::runtime_error("not drawn: " + text);
    }

    DrawState state;
    std::vector<DrawnText> texts;
    std::vector<DrawnShape> shapes;
    int page = 0;
    int saves = 0;
};

// Lengths on a page compared in centimetres.
inline double in_cm(double points) {
    return points / POINTS_PER_CM;
}

}  // namespace kvilo::testing
