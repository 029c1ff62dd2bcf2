/*
 * Runs each drawing helper of the page frame on a fresh RecordingCanvas and then looks at what was
 * recorded. The canvas stores every text and shape together with the font, size, colours and line
 * width in force when it was drawn, so one call can be checked for both place and look. Several
 * tests also read the state left on the canvas afterwards, because whatever is drawn next inherits
 * it. Positions are turned back into centimetres before they are compared.
 */
#include "pages/frame.hpp"

#include <gtest/gtest.h>

#include "support/recording_canvas.hpp"

namespace kvilo {
namespace {

using testing::Align;
using testing::in_cm;
using testing::RecordingCanvas;
using testing::Shape;

// Positions pass through a conversion from centimetres to points and back, so they need a
// tolerance; sizes, colours and radii are compared exactly.
constexpr double EPS = 1e-9;

TEST(Geometry, CentimetresAndTheA4Page) {
    // A point is 1/72 inch and an inch 2.54 cm, so 1 cm is 72 / 2.54 = 28.346 points; the A4 page
    // of 21 x 29.7 cm follows from that.
    EXPECT_NEAR(cm(1), 28.346456692913385, EPS);
    EXPECT_NEAR(PAGE_W, 595.2755905511812, 1e-9);
    EXPECT_NEAR(PAGE_H, 841.8897637795276, 1e-9);
    EXPECT_NEAR(in_cm(MARGIN), 2.0, EPS);
}

TEST(DrawHeader, DrawsBandTextsAndFooterInOrder) {
    RecordingCanvas c;
    draw_header(c, "BG", "BG-B", "ЗАГЛАВИЕ", "Подзаглавие", "Ниво 1 (по-лесно)", 1, 17);

    ASSERT_EQ(c.shapes.size(), 1u);
    const auto& band = c.shapes[0];
    EXPECT_EQ(band.shape, Shape::rect);
    EXPECT_NEAR(band.x, 0, EPS);
    // 27.1 + 2.6 = 29.7 cm: the band ends exactly at the top edge of the page.
    EXPECT_NEAR(in_cm(band.y), 27.1, EPS);
    EXPECT_NEAR(band.w, PAGE_W, EPS);
    EXPECT_NEAR(in_cm(band.h), 2.6, EPS);
    EXPECT_TRUE(band.fill);
    EXPECT_FALSE(band.stroke);
    EXPECT_EQ(band.state.fill, rgb("#F3F6FB"));

    struct Expected {
        std::string text;
        Align align;
        double x_cm, y_cm;
        std::string font;
        double size;
        Color fill;
    };
    // In drawing order. The right-aligned texts are recorded at their right end, 21 - 2 = 19 cm,
    // which keeps the same margin as on the left.
    const Expected expected[] = {
        {"ЗАГЛАВИЕ", Align::left, 2.0, 28.88, "BG-B", 16, rgb("#1F2937")},
        {"Подзаглавие", Align::left, 2.0, 27.78, "BG", 11.3, rgb("#334155")},
        {"Ниво 1 (по-лесно)", Align::right, 19.0, 28.9, "BG-B", 10.5, rgb("#0F766E")},
        {"Стр. 1/17", Align::right, 19.0, 1.05, "BG", 9.5, rgb("#64748B")},
    };
    // Must stop the test on a mismatch: the loop indexes `expected` by the number of recorded
    // texts.
    ASSERT_EQ(c.texts.size(), std::size(expected));
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        const auto& t = c.texts[i];
        const auto& e = expected[i];
        EXPECT_EQ(t.text, e.text);
        EXPECT_EQ(t.align, e.align) << e.text;
        EXPECT_NEAR(in_cm(t.x), e.x_cm, 1e-9) << e.text;
        EXPECT_NEAR(in_cm(t.y), e.y_cm, 1e-9) << e.text;
        EXPECT_EQ(t.state.font, e.font) << e.text;
        EXPECT_EQ(t.state.size, e.size) << e.text;
        EXPECT_EQ(t.state.fill, e.fill) << e.text;
    }
    // What it leaves behind: the footer's font, black fill, stroke untouched.
    EXPECT_EQ(c.state.font, "BG");
    EXPECT_EQ(c.state.size, 9.5);
    EXPECT_EQ(c.state.fill, BLACK);
    EXPECT_EQ(c.state.stroke, BLACK);
    EXPECT_EQ(c.state.line_width, 1);
}

TEST(DrawHeader, EmptySubtitleAndLabelLeaveTheRestInPlace) {
    RecordingCanvas c;
    // Page 12 of 9 is printed as given; the header does not compare the two numbers.
    draw_header(c, "BG", "BG-B", "Т", "", "", 12, 9);
    EXPECT_EQ(c.shapes.size(), 1u);
    EXPECT_EQ(c.text("Т").state.size, 16);
    EXPECT_EQ(c.text("Стр. 12/9").align, Align::right);
}

TEST(TaskTitle, NumberInBoldTextInRegularAtFixedOffset) {
    RecordingCanvas c;
    // A colour other than the default black, so that a change to the stroke would show at the end.
    c.set_stroke_color(rgb("#123456"));
    task_title(c, "BG-B", "BG", 12, "Прочети.", cm(3), cm(10));
    ASSERT_EQ(c.texts.size(), 2u);
    EXPECT_EQ(c.texts[0].text, "12.");
    EXPECT_EQ(c.texts[0].state.font, "BG-B");
    EXPECT_EQ(c.texts[0].state.size, 13.5);
    EXPECT_EQ(c.texts[0].state.fill, rgb("#111827"));
    EXPECT_NEAR(in_cm(c.texts[0].x), 3, EPS);
    EXPECT_EQ(c.texts[1].text, "Прочети.");
    EXPECT_EQ(c.texts[1].state.font, "BG");
    EXPECT_EQ(c.texts[1].state.size, 12.2);
    // 3 + 0.8 cm.
    EXPECT_NEAR(in_cm(c.texts[1].x), 3.8, EPS);
    EXPECT_NEAR(in_cm(c.texts[1].y), 10, EPS);
    // A text drawn next without a colour of its own comes out #111827.
    EXPECT_EQ(c.state.fill, rgb("#111827"));
    EXPECT_EQ(c.state.stroke, rgb("#123456"));
}

TEST(DrawLines, FourLinesDownwardsAtTheDefaultGap) {
    RecordingCanvas c;
    draw_lines(c, cm(2), cm(20), cm(17), 4);
    ASSERT_EQ(c.shapes.size(), 4u);
    // The default gap is 0.85 cm, and the first line stands at the given y itself.
    const double ys[] = {20, 19.15, 18.3, 17.45};
    for (int i = 0; i < 4; ++i) {
        const auto& l = c.shapes[i];
        EXPECT_EQ(l.shape, Shape::line);
        EXPECT_NEAR(in_cm(l.x), 2, EPS);
        // A recorded line keeps its end point in w and h: 2 + 17 = 19 cm across, and h equal to y
        // because it is horizontal.
        EXPECT_NEAR(in_cm(l.w), 19, EPS);
        EXPECT_NEAR(in_cm(l.y), ys[i], 1e-9);
        EXPECT_NEAR(in_cm(l.h), ys[i], 1e-9);
        EXPECT_EQ(l.state.stroke, rgb("#6B7280"));
        EXPECT_EQ(l.state.line_width, 0.7);
    }
}

// Stroke colour and width are set even when the count is zero, so a call that draws nothing still
// changes how later shapes look.
TEST(DrawLines, NoLinesStillSetsTheStroke) {
    RecordingCanvas c;
    draw_lines(c, 0, 0, 10, 0);
    EXPECT_TRUE(c.shapes.empty());
    EXPECT_EQ(c.state.stroke, rgb("#6B7280"));
    EXPECT_EQ(c.state.line_width, 0.7);
}

TEST(DrawBox, StrokedRoundedFrameNotFilled) {
    RecordingCanvas c;
    c.set_fill_color(rgb("#ABCDEF"));
    draw_box(c, 1, 2, 3, 4);
    draw_box(c, 5, 6, 7, 8, 12, rgb("#0F766E"));
    ASSERT_EQ(c.shapes.size(), 2u);
    EXPECT_EQ(c.shapes[0].shape, Shape::round_rect);
    // Radius 10 and the dark stroke are the defaults of a call that gives neither.
    EXPECT_EQ(c.shapes[0].radius, 10);
    EXPECT_EQ(c.shapes[0].state.stroke, rgb("#1F2937"));
    EXPECT_TRUE(c.shapes[0].stroke);
    EXPECT_FALSE(c.shapes[0].fill);
    EXPECT_EQ(c.shapes[1].radius, 12);
    EXPECT_EQ(c.shapes[1].state.stroke, rgb("#0F766E"));
    EXPECT_EQ(c.shapes[1].state.line_width, 1);
    EXPECT_EQ(c.state.fill, rgb("#ABCDEF"));
}

}  // namespace
}  // namespace kvilo
