#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/errors.hpp"
#include "support/recording_canvas.hpp"

namespace kvilo::testing {

inline constexpr double EPS = 1e-9;

// The level label the pages are drawn with, and the colour task headings leave in force.
inline const std::string LEVEL = "Ниво 1 (по-лесно)";
inline constexpr Color TASK_INK = rgb("#111827");

// The start of the message for a value that the page with this subtitle cannot draw.
inline std::string fault_on(const std::string& subtitle) {
    return "Невалидно съдържание на страница „" + subtitle + "“ (" + LEVEL + "): ";
}

// The message of the GenerationError that `action` raises, or "(drawn)" when it raises none.
// Any other exception escapes and fails the test.
template <class Action>
std::string failure_of(Action&& action) {
    try {
        action();
    } catch (const GenerationError& e) {
        return e.what();
    }
    return "(drawn)";
}

inline std::vector<DrawnShape> shapes_of(const RecordingCanvas& c, Shape shape) {
    std::vector<DrawnShape> found;
    for (const auto& s : c.shapes) {
        if (s.shape == shape)
            found.push_back(s);
    }
    return found;
}

// The texts drawn after the header band and the first task heading (four and two texts).
inline std::vector<DrawnText> content_texts(const RecordingCanvas& c) {
    return {c.texts.begin() + 6, c.texts.end()};
}

// A text as a page should draw it: where, in which font and colour.
struct TextAt {
    std::string text;
    double x_cm, y_cm;
    std::string font;
    double size;
    Color fill;
    Align align = Align::left;
};

inline void expect_text(const DrawnText& drawn, const TextAt& e) {
    EXPECT_EQ(drawn.text, e.text);
    EXPECT_NEAR(in_cm(drawn.x), e.x_cm, EPS) << e.text;
    EXPECT_NEAR(in_cm(drawn.y), e.y_cm, EPS) << e.text;
    EXPECT_EQ(drawn.state.font, e.font) << e.text;
    EXPECT_EQ(drawn.state.size, e.size) << e.text;
    EXPECT_EQ(drawn.state.fill, e.fill) << e.text;
    EXPECT_EQ(drawn.align, e.align) << e.text;
}

inline void expect_texts(const std::vector<DrawnText>& drawn, const std::vector<TextAt>& expected) {
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        expect_text(drawn[i], expected[i]);
    }
}

// Texts of a list that its frame could not hold at `base_size`: set smaller together, never under
// 8 pt, every line with its descenders above the frame's bottom edge.
inline void expect_shrunk_into_frame(const std::vector<DrawnText>& texts, double base_size,
                                     double frame_bottom_cm) {
    ASSERT_FALSE(texts.empty());
    const double size = texts.front().state.size;
    EXPECT_LT(size, base_size);
    EXPECT_GE(size, 8);
    for (const auto& t : texts) {
        EXPECT_EQ(t.state.size, size) << t.text;
        EXPECT_GE(t.y - 0.3 * size, cm(frame_bottom_cm)) << t.text;
    }
}

// A ruled line as draw_lines makes it: horizontal, #6B7280 at 0.7 pt.
struct RuleAt {
    double x1_cm, x2_cm, y_cm;
};

inline void expect_rules(const RecordingCanvas& c, const std::vector<RuleAt>& expected) {
    const auto lines = shapes_of(c, Shape::line);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        const auto& e = expected[i];
        EXPECT_NEAR(in_cm(l.x), e.x1_cm, EPS) << "line " << i;
        EXPECT_NEAR(in_cm(l.w), e.x2_cm, EPS) << "line " << i;
        EXPECT_NEAR(in_cm(l.y), e.y_cm, EPS) << "line " << i;
        EXPECT_NEAR(in_cm(l.h), e.y_cm, EPS) << "line " << i;
        EXPECT_EQ(l.state.stroke, rgb("#6B7280")) << "line " << i;
        EXPECT_EQ(l.state.line_width, 0.7) << "line " << i;
    }
}

// n ruled lines across the full 17 cm width, 0.85 cm apart from `first_y_cm` down.
inline std::vector<RuleAt> full_width_rules(double first_y_cm, int n) {
    std::vector<RuleAt> rules;
    for (int i = 0; i < n; ++i)
        rules.push_back({2, 19, first_y_cm - i * 0.85});
    return rules;
}

// A frame as draw_box makes it: a rounded rectangle stroked 1 pt, not filled.
struct FrameAt {
    double x_cm, y_cm, w_cm, h_cm;
    Color stroke;
};

inline void expect_frame(const DrawnShape& s, const FrameAt& e) {
    EXPECT_EQ(s.shape, Shape::round_rect);
    EXPECT_NEAR(in_cm(s.x), e.x_cm, EPS);
    EXPECT_NEAR(in_cm(s.y), e.y_cm, EPS);
    EXPECT_NEAR(in_cm(s.w), e.w_cm, EPS);
    EXPECT_NEAR(in_cm(s.h), e.h_cm, EPS);
    EXPECT_EQ(s.radius, 12);
    EXPECT_TRUE(s.stroke);
    EXPECT_FALSE(s.fill);
    EXPECT_EQ(s.state.stroke, e.stroke);
    EXPECT_EQ(s.state.line_width, 1);
}

// The frame every exercise page begins with: its subtitle and level label in the band, its
// footer, and its first task heading at 26.45 cm.
struct PageFrame {
    std::string subtitle;
    int task;
    std::string task_text;
};

inline void expect_page_frame(const RecordingCanvas& c, const PageFrame& e, int pn, int total) {
    ASSERT_GE(c.texts.size(), 6u);
    EXPECT_EQ(c.texts[0].text, "УПРАЖНЕНИЯ ПО БЪЛГАРСКИ ЕЗИК");
    EXPECT_EQ(c.texts[1].text, e.subtitle);
    EXPECT_EQ(c.texts[2].text, LEVEL);
    EXPECT_EQ(c.texts[3].text, "Стр. " + std::to_string(pn) + "/" + std::to_string(total));
    expect_text(c.texts[4], {std::to_string(e.task) + ".", 2, 26.45, "BG-B", 13.5, TASK_INK});
    expect_text(c.texts[5], {e.task_text, 2.8, 26.45, "BG", 12.2, TASK_INK});
}

}  // namespace kvilo::testing
