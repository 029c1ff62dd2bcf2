#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "pages/canvas.hpp"

namespace kvilo {

// A canvas that keeps every drawing call in order, page by page, so that pages laid out once can
// be drawn again on another canvas: the PDF writer for saving, the window's painter for the
// preview and the printer, or moved down a sheet that holds several exercises.
class RecordedCanvas final : public PdfCanvas {
  public:
    enum class Align { left, right, centre };

    struct SetFont {
        std::string name;
        double size;
        friend bool operator==(const SetFont&, const SetFont&) = default;
    };
    struct SetFillColor {
        Color color;
        friend bool operator==(const SetFillColor&, const SetFillColor&) = default;
    };
    struct SetStrokeColor {
        Color color;
        friend bool operator==(const SetStrokeColor&, const SetStrokeColor&) = default;
    };
    struct SetLineWidth {
        double width;
        friend bool operator==(const SetLineWidth&, const SetLineWidth&) = default;
    };
    struct Text {
        Align align;
        double x, y;
        std::string text;
        friend bool operator==(const Text&, const Text&) = default;
    };
    struct Rect {
        double x, y, w, h;
        bool stroke, fill;
        friend bool operator==(const Rect&, const Rect&) = default;
    };
    struct RoundRect {
        double x, y, w, h, radius;
        bool stroke, fill;
        friend bool operator==(const RoundRect&, const RoundRect&) = default;
    };
    struct Line {
        double x1, y1, x2, y2;
        friend bool operator==(const Line&, const Line&) = default;
    };
    using Op = std::variant<SetFont, SetFillColor, SetStrokeColor, SetLineWidth, Text, Rect,
                            RoundRect, Line>;
    using Page = std::vector<Op>;

    RecordedCanvas() = default;
    // A recording that keeps no page: each is handed to `page_ended` as it ends, so that a long
    // document goes to the printer a page at a time.
    explicit RecordedCanvas(std::function<void(Page page)> page_ended)
        : page_ended_(std::move(page_ended)) {}

    void set_font(std::string_view name, double size) override;
    void set_fill_color(Color color) override;
    void set_stroke_color(Color color) override;
    void set_line_width(double width) override;
    void draw_string(double x, double y, std::string_view text) override;
    void draw_right_string(double x, double y, std::string_view text) override;
    void draw_centred_string(double x, double y, std::string_view text) override;
    void rect(double x, double y, double w, double h, bool stroke, bool fill) override;
    void round_rect(double x, double y, double w, double h, double radius, bool stroke,
                    bool fill) override;
    void line(double x1, double y1, double x2, double y2) override;
    void show_page() override;
    // Recording ends here; nothing is written anywhere.
    void save() override { saved_ = true; }

    // The ended pages, in order; drawing after the last show_page() is not among them.
    const std::vector<Page>& pages() const { return pages_; }
    bool saved() const { return saved_; }

  private:
    std::function<void(Page page)> page_ended_;
    std::vector<Page> pages_;
    Page current_;
    bool saved_ = false;
};

// Draws one recorded page on `target`, every coordinate moved by (dx, dy), in the graphics state
// the target is in; the page is not ended.
void replay_page(const RecordedCanvas::Page& page, PdfCanvas& target, double dx = 0, double dy = 0);

// Draws every recorded page on `target`, ending each, and saves the target when the recording
// was saved: the target receives exactly the calls the recording did.
void replay(const RecordedCanvas& recording, PdfCanvas& target);

}  // namespace kvilo
