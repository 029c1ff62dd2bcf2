#pragma once

#include <functional>
#include <string_view>

#include "pages/canvas.hpp"
#include "pages/color.hpp"
#include "pages/text_fit.hpp"
#include "pdf/document.hpp"

namespace kvilo {

// A PdfCanvas on our own PDF writer. save() hands the finished file to the writer, piece by
// piece, in order; nothing leaves the canvas before. Text uses fonts from the font registry,
// embedded once per document as subsets.
class DocumentCanvas final : public PdfCanvas {
  public:
    using Writer = pdf::Sink;

    explicit DocumentCanvas(Writer writer);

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

    // Finishes the document and hands it to the writer.
    void save() override;

    // Adds to `warnings` a line for each character that its font has no glyph for, at the page
    // where it is first drawn since the last report: "Стр. 3: шрифтът няма знака „王“ (U+738B);
    // на мястото му е квадратче". The pages are named as numbered from `first_number` at
    // `first_page` (both from 1): a class set numbers each pupil's pages from 1.
    void report_missing_characters(FitWarnings& warnings, int first_page = 1, int first_number = 1);

  private:
    // `share_left` is the part of the text's width that lies left of x: 0, 1 or 1/2.
    void draw_text(double x, double y, std::string_view text, double share_left);
    void paint(bool stroke, bool fill);
    void use_fill(Color color);
    void use_stroke(Color color);
    void reset_page_state();

    Writer writer_;
    pdf::Document document_;
    // What the canvas has been asked for, and what the page's graphics state holds now: colours
    // and the line width are written only when a drawing needs them changed.
    Color fill_;
    Color stroke_;
    double line_width_ = 1.0;
    Color page_fill_;
    Color page_stroke_;
    double page_line_width_ = 1.0;
    int font_ = 0;  // 0: none set on this page
    double font_size_ = 0;
};

}  // namespace kvilo
