// An exercise page kept for drawing again lower down a sheet: what it reaches, what stays at the
// foot, and the state it starts from.

#include "worksheet/exercise_block.hpp"

#include <gtest/gtest.h>

#include "support/recording_canvas.hpp"
#include "template/default_template.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

using R = RecordedCanvas;
using testing::RecordingCanvas;

// DejaVu Sans, the font registered as BG: 2048 units an em, ascender 1901, descender −483.
constexpr double ASCENT = 1901.0 / 2048;
constexpr double DESCENT = 483.0 / 2048;
constexpr Color RED = rgb("#CC0000");

void expect_extent(const std::optional<Extent>& got, double top, double bottom) {
    ASSERT_TRUE(got.has_value());
    EXPECT_DOUBLE_EQ(got->top, top);
    EXPECT_DOUBLE_EQ(got->bottom, bottom);
}

class ExerciseBlockTest : public ::testing::Test {
  protected:
    // Registers the fonts as a generation does, and plans level 1 of the built-in worksheet.
    ExerciseBlockTest()
        : worksheet(prepare_worksheet(DEFAULT_TEMPLATE(), "1", false, 42,
                                      FontSearch::from_environment())) {}

    ExerciseBlock record(const std::string& typ) {
        for (const auto& page : worksheet.plan.pages) {
            if (page.typ == typ) {
                return record_exercise({worksheet.f_reg, worksheet.f_bold},
                                       DEFAULT_TEMPLATE().at("questions"), page, 1, worksheet.rng,
                                       {}, nullptr);
            }
        }
        throw std::runtime_error("not planned: " + typ);
    }

    PreparedWorksheet worksheet;
};

TEST_F(ExerciseBlockTest, MarksReachAsTheirFontAndOutlineDo) {
    const R::Page start{R::SetFont{worksheet.f_reg, 10}, R::SetLineWidth{2}};
    const R::Page ops{R::Text{R::Align::left, 5, 100, "лист"},
                      R::Text{R::Align::left, 5, 50, ""},
                      R::Rect{0, 10, 30, 20, true, false},
                      R::RoundRect{0, 10, 30, -20, 4, false, true},
                      R::SetLineWidth{0.7},
                      R::Line{0, 300, 50, 290},
                      R::SetFillColor{RED}};
    const auto marks = mark_extents(start, ops);
    ASSERT_EQ(marks.size(), ops.size());
    expect_extent(marks[0], 100 + 10 * ASCENT, 100 - 10 * DESCENT);
    EXPECT_FALSE(marks[1]) << "an empty text leaves no mark";
    expect_extent(marks[2], 31, 9);
    expect_extent(marks[3], 10, -10);
    EXPECT_FALSE(marks[4]);
    expect_extent(marks[5], 300.35, 289.65);
    EXPECT_FALSE(marks[6]);
    expect_extent(joined(marks), 300.35, -10);
    EXPECT_FALSE(joined(std::vector<std::optional<Extent>>{std::nullopt}));
}

// Only the copy page draws in the footer's room: its self-assessment line.
TEST_F(ExerciseBlockTest, OnlyTheSelfAssessmentLineStaysAtTheFoot) {
    for (const auto& page : worksheet.plan.pages) {
        const ExerciseBlock block = record(page.typ);
        ASSERT_TRUE(block.extent) << page.typ;
        EXPECT_GE(block.extent->bottom, CONTENT_BOTTOM) << page.typ;
        if (page.typ != "verb_copy") {
            EXPECT_TRUE(block.foot.empty()) << page.typ;
            continue;
        }
        RecordingCanvas foot;
        replay_page(block.foot, foot);
        ASSERT_EQ(foot.texts.size(), 1u);
        EXPECT_EQ(
            foot.texts[0].text,
            "Оцени работата си:  Отлично  /  Много добре  /  Добре  /  Трябва още упражнения");
        EXPECT_LT(block.foot_extent->bottom, CONTENT_BOTTOM);
        EXPECT_TRUE(foot.shapes.empty());
    }
}

// Drawn on a canvas in another state, the block draws as on its own page, in the state the
// frame left there: the regular font at 9.5 pt, black fill and stroke, a 1 pt line.
TEST_F(ExerciseBlockTest, StartsFromTheStateItsFrameLeft) {
    const ExerciseBlock block = record("num");
    RecordingCanvas own;
    replay_page(block.start_state, own);
    EXPECT_EQ(own.state.font, worksheet.f_reg);
    EXPECT_EQ(own.state.size, 9.5);
    EXPECT_EQ(own.state.fill, BLACK);
    EXPECT_EQ(own.state.stroke, BLACK);
    EXPECT_EQ(own.state.line_width, 1);

    RecordingCanvas moved;
    moved.set_font(worksheet.f_bold, 20);
    moved.set_fill_color(RED);
    moved.set_stroke_color(RED);
    moved.set_line_width(5);
    draw_exercise_block(moved, block, 100);
    replay_page(block.content, own);
    ASSERT_EQ(moved.texts.size(), own.texts.size());
    for (std::size_t i = 0; i < own.texts.size(); ++i) {
        EXPECT_EQ(moved.texts[i].state.fill, own.texts[i].state.fill) << own.texts[i].text;
        EXPECT_EQ(moved.texts[i].state.size, own.texts[i].state.size) << own.texts[i].text;
        EXPECT_DOUBLE_EQ(moved.texts[i].y, own.texts[i].y - 100) << own.texts[i].text;
    }
    ASSERT_EQ(moved.shapes.size(), own.shapes.size());
    for (std::size_t i = 0; i < own.shapes.size(); ++i) {
        EXPECT_EQ(moved.shapes[i].state.stroke, own.shapes[i].state.stroke);
        EXPECT_EQ(moved.shapes[i].state.line_width, own.shapes[i].state.line_width);
    }
}

}  // namespace
}  // namespace kvilo
