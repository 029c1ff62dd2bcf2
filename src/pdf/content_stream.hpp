#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvilo::pdf {

// The drawing operations of one page, named as PDF names them. Coordinates in points, origin at
// the page's bottom-left corner, y upward.
class ContentStream {
  public:
    void m(double x, double y);
    void l(double x, double y);
    void c(double x1, double y1, double x2, double y2, double x3, double y3);
    void h();
    void re(double x, double y, double w, double h);
    // Painting ends the path: stroke, fill, fill then stroke, neither.
    void S();
    void f();
    void B();
    void n();
    void w(double width);
    void rg(double r, double g, double b);
    void RG(double r, double g, double b);

    // BT /F{font} size Tf x y Td <glyphs> Tj ET. The glyphs are the font file's; the ones written
    // are those of the embedded subset, known only when the document is finished.
    void show_glyphs(int font, double size, double x, double y, std::vector<std::uint32_t> glyphs);

    bool empty() const { return ops_.empty(); }
    // About how many bytes of memory the page's operations take.
    std::size_t weight() const;

    // The page as bytes to keep aside, and the page again from them.
    std::string stored() const;
    static ContentStream from_stored(std::string_view stored);

    // The stream's bytes, with each glyph written as `embedded_glyph(font, glyph)`.
    std::string bytes(const std::function<std::uint32_t(int, std::uint32_t)>& embedded_glyph) const;

  private:
    struct GlyphRun {
        std::size_t at;  // where in ops_ the glyph string goes
        int font;
        std::vector<std::uint32_t> glyphs;
    };

    void operands(std::initializer_list<double> numbers);
    void color_operands(double r, double g, double b);

    std::string ops_;
    std::vector<GlyphRun> runs_;
};

}  // namespace kvilo::pdf
