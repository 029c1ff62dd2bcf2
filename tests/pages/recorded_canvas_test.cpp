/*
 * Records drawing calls into a RecordedCanvas, replays them onto a RecordingCanvas and checks what
 * arrives there. A whole replay passes on the finished pages, their page ends and the save;
 * replaying a single page passes on just its drawing, shifted by an offset. The first two tests
 * share the recording made by two_pages(), the last builds one with a page left open.
 */
#include "pages/recorded_canvas.hpp"

#include <gtest/gtest.h>

#include "support/recording_canvas.hpp"

namespace kvilo {
namespace {

using testing::Align;
using testing::RecordingCanvas;
using testing::Shape;

constexpr Color RED = rgb("#CC0000");
constexpr Color BLUE = rgb("#0000CC");

// Two pages of every kind of call, the second in a state of its own.
RecordedCanvas two_pages() {
    // Order matters here: the fill is set before the texts, the stroke and line width only before
    // the shapes. The second page sets nothing but a font, so a colour leaking over from the first
    // would be seen.
    RecordedCanvas c;
    c.set_font("BG-B", 14);
    c.set_fill_color(RED);
    c.draw_string(10, 20, "ляво");
    c.draw_right_string(30, 40, "дясно");
    c.draw_centred_string(50, 60, "среда");
    c.set_stroke_color(BLUE);
    c.set_line_width(2.5);
    // The two flags are stroke, then fill. The rectangles take opposite values, so swapping the
    // flags on replay would fail.
    c.rect(1, 2, 3, 4, true, false);
    c.round_rect(5, 6, 7, 8, 9, false, true);
    c.line(11, 12, 13, 14);
    c.show_page();
    c.set_font("BG", 9);
    c.draw_string(70, 80, "втора");
    c.show_page();
    c.save();
    return c;
}

TEST(RecordedCanvas, ReplaysEveryCallInOrderWithItsState) {
    RecordingCanvas target;
    replay(two_pages(), target);

    ASSERT_EQ(target.texts.size(), 4u);
    const auto& left = target.texts[0];
    EXPECT_EQ(left.align, Align::left);
    EXPECT_EQ(left.text, "ляво");
    EXPECT_EQ(left.state.font, "BG-B");
    EXPECT_EQ(left.state.size, 14);
    EXPECT_EQ(left.state.fill, RED);
    EXPECT_EQ(target.texts[1].align, Align::right);
    EXPECT_EQ(target.texts[2].align, Align::centre);
    EXPECT_EQ(target.texts[3].page, 1);
    EXPECT_EQ(target.texts[3].state.font, "BG");
    EXPECT_EQ(target.texts[3].state.fill, BLACK);  // the second page starts afresh

    ASSERT_EQ(target.shapes.size(), 3u);
    EXPECT_EQ(target.shapes[0].shape, Shape::rect);
    EXPECT_EQ(target.shapes[0].state.stroke, BLUE);
    EXPECT_EQ(target.shapes[0].state.line_width, 2.5);
    EXPECT_TRUE(target.shapes[0].stroke);
    EXPECT_FALSE(target.shapes[0].fill);
    EXPECT_EQ(target.shapes[1].shape, Shape::round_rect);
    EXPECT_EQ(target.shapes[1].radius, 9);
    EXPECT_TRUE(target.shapes[1].fill);
    EXPECT_EQ(target.shapes[2].shape, Shape::line);
    // The page index starts at 0 and goes up at each page end, so two finished pages leave it at
    // 2.
    EXPECT_EQ(target.page, 2);
    EXPECT_EQ(target.saves, 1);
}

TEST(RecordedCanvas, MovesEveryPointButNoSize) {
    const RecordedCanvas recording = two_pages();
    RecordingCanvas target;
    replay_page(recording.pages().at(0), target, 100, -50);

    // The offset is added to each point: 10 + 100 = 110 and 20 - 50 = -30.
    EXPECT_EQ(target.texts[0].x, 110);
    EXPECT_EQ(target.texts[0].y, -30);
    EXPECT_EQ(target.texts[2].x, 150);
    EXPECT_EQ(target.texts[2].y, 10);
    const auto& box = target.shapes[1];
    EXPECT_EQ(box.x, 105);
    EXPECT_EQ(box.y, -44);
    EXPECT_EQ(box.w, 7);
    EXPECT_EQ(box.h, 8);
    const auto& rule = target.shapes[2];  // a line keeps its end point in (w, h)
    EXPECT_EQ(rule.x, 111);
    EXPECT_EQ(rule.y, -38);
    // The end point moves too, 13 + 100 = 113, whereas the width of a box stays 7.
    EXPECT_EQ(rule.w, 113);
    EXPECT_EQ(rule.h, -36);
    EXPECT_EQ(target.page, 0);  // a replayed page is left open
    EXPECT_EQ(target.saves, 0);
}

TEST(RecordedCanvas, UnsavedRecordingSavesNothingAndKeepsAnOpenPageOut) {
    RecordedCanvas c;
    c.set_font("BG", 9);
    c.draw_string(1, 2, "готова");
    c.show_page();
    // No show_page() follows, so this text belongs to no finished page and must not reach the
    // target.
    c.draw_string(3, 4, "неприключена");
    RecordingCanvas target;
    replay(c, target);
    EXPECT_EQ(target.texts.size(), 1u);
    EXPECT_EQ(target.saves, 0);
}

}  // namespace
}  // namespace kvilo
