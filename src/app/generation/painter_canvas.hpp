#pragma once

#include <QColor>
#include <QRawFont>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "pages/canvas.hpp"
#include "pdf/font_registry.hpp"

class QPainter;

namespace kvilo {

// The registered fonts as Qt draws them, read from the very files the PDF embeds, one per font
// and size. Kept across pages and documents: loading a font is the slow part of drawing text.
class PainterFonts {
  public:
    const QRawFont& at(const FontFace& font, double size);

  private:
    // `font` as Qt knows it, at 1 pixel.
    QRawFont load(const FontFace& font);

    // The registry may register another file under a name at any time; the faces kept here stay
    // alive with their bytes while Qt reads them.
    std::map<const pdf::Font*, std::pair<FontFace, QRawFont>> loaded;
    std::map<std::pair<const pdf::Font*, double>, QRawFont> sized;
};

// A canvas on a QPainter: the preview on screen and the pages sent to a printer are drawn with the
// same operations, glyphs and positions as the PDF. The painter's own transformation maps points
// from the page's top-left corner, y downward, onto its device; this canvas turns the pages' y
// upward into that. Text is set glyph by glyph at the fonts' unhinted advances, as the PDF sets
// it, so a line ends on screen where it ends on paper.
class PainterCanvas final : public PdfCanvas {
  public:
    // `turn_page`, when given, starts a new sheet on the device at show_page().
    PainterCanvas(QPainter& painter, PainterFonts& fonts, std::function<void()> turn_page = {});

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
    // The painter's device decides when its pages are finished.
    void save() override {}

  private:
    // `share_left` is the part of the text's width that lies left of x: 0, 1 or 1/2.
    void draw_text(double x, double y, std::string_view text, double share_left);
    // Sets the pen and brush for a shape that is stroked and/or filled.
    void use_paint(bool stroke, bool fill);
    void reset_page_state();

    QPainter& painter;
    PainterFonts& fonts;
    std::function<void()> turn_page;
    QColor fill;
    QColor stroke;
    double line_width = 1.0;
    FontFace font;
    double font_size = 0;
};

}  // namespace kvilo
