#include "pages/key_page.hpp"

#include <gtest/gtest.h>

#include "support/recording_canvas.hpp"

namespace kvilo {
namespace {

using testing::in_cm;
using testing::RecordingCanvas;

std::vector<std::string> numbered_lines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("ред " + std::to_string(i));
    return lines;
}

// The key lines only, without the frame's texts.
std::vector<testing::DrawnText> key_texts(const RecordingCanvas& c) {
    std::vector<testing::DrawnText> lines;
    for (const auto& t : c.texts) {
        if (t.state.size == 10)
            lines.push_back(t);
    }
    return lines;
}

TEST(KeyPage, FrameWithKeyLabelAndFooter) {
    RecordingCanvas c;
    page_key(c, "BG", "BG-B", 17, 17, {});
    EXPECT_EQ(c.text("Ключ (за учителя)").state.size, 11.3);
    EXPECT_EQ(c.text("Ключ").state.font, "BG-B");
    EXPECT_EQ(c.text("Стр. 17/17").state.size, 9.5);
    EXPECT_EQ(c.text("УПРАЖНЕНИЯ ПО БЪЛГАРСКИ ЕЗИК").state.size, 16);
    EXPECT_TRUE(key_texts(c).empty());
}

TEST(KeyPage, LinesAlternateRowByRow) {
    struct Case {
        int lines;
        int index;  // from 0
        double x_cm, y_cm;
    };
    for (const auto& c :
         {Case{1, 0, 2, 26.6}, Case{3, 1, 11.1, 26.6}, Case{3, 2, 2, 26.15}, Case{72, 70, 2, 10.85},
          Case{72, 71, 11.1, 10.85}, Case{110, 108, 2, 2.3}, Case{110, 109, 11.1, 2.3}}) {
        RecordingCanvas canvas;
        page_key(canvas, "BG", "BG-B", 1, 1, numbered_lines(c.lines));
        const auto drawn = key_texts(canvas);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.lines));
        const auto& t = drawn[c.index];
        EXPECT_EQ(t.text, "ред " + std::to_string(c.index + 1));
        EXPECT_NEAR(in_cm(t.x), c.x_cm, 1e-9) << c.lines << "/" << c.index;
        EXPECT_NEAR(in_cm(t.y), c.y_cm, 1e-9) << c.lines << "/" << c.index;
        EXPECT_EQ(t.state.fill, BLACK);
        EXPECT_EQ(t.state.font, "BG");
    }
}

TEST(KeyPage, HoldsOneHundredTenLinesAndDropsTheRest) {
    RecordingCanvas c;
    page_key(c, "BG", "BG-B", 1, 1, numbered_lines(150));
    const auto drawn = key_texts(c);
    ASSERT_EQ(drawn.size(), 110u);
    EXPECT_EQ(drawn.back().text, "ред 110");
}

TEST(KeyPage, CutsLinesAtOneHundredFortyCharacters) {
    std::string long_line;
    for (int i = 0; i < 150; ++i)
        long_line += (i < 140 ? "ж" : "x");
    const std::string exact(140, 'a');
    RecordingCanvas c;
    page_key(c, "BG", "BG-B", 1, 1, {long_line, exact});
    const auto drawn = key_texts(c);
    ASSERT_EQ(drawn.size(), 2u);
    std::string first_140;
    for (int i = 0; i < 140; ++i)
        first_140 += "ж";
    EXPECT_EQ(drawn[0].text, first_140);
    EXPECT_EQ(drawn[1].text, exact);
}

}  // namespace
}  // namespace kvilo
