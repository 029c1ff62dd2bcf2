// Every text of a real worksheet stays in its room: no word over another word, across a ruled
// line or a frame's edge, or past the margins; nothing under 8 pt; every key answer whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "support/layout_check.hpp"
#include "support/temp_dir.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

using testing::TempDir;

Template long_texts() {
    return read_template_file(std::filesystem::path(KVILO_SOURCE_DIR) /
                              "tests/worksheet/fixtures/long_texts.json");
}

struct Worksheet {
    std::vector<testing::PdfPageWords> pdf;
    testing::RecordingCanvas drawn;
    std::vector<std::string> key_lines;
    int exercise_pages = 0;
};

// The same generation twice: once as the PDF a teacher gets, once on a recording canvas.
Worksheet generate(const Template& tpl, const std::string& which, std::int64_t seed) {
    Worksheet w;
    TempDir dir;
    testing::write_bytes(dir / "w.pdf", render_pdf(tpl, which, true, seed).bytes);
    w.pdf = testing::read_words(dir / "w.pdf");
    auto prepared = prepare_worksheet(tpl, which, true, seed, FontSearch::from_environment());
    w.key_lines = prepared.plan.key_lines;
    w.exercise_pages = static_cast<int>(prepared.plan.pages.size());
    draw_worksheet(w.drawn, tpl, prepared);
    return w;
}

std::string key_text(const std::vector<std::string>& lines) {
    std::string joined;
    for (const auto& line : lines)
        joined += (joined.empty() ? "" : " ") + line;
    return joined;
}

// "#0F172A".
std::string hex(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// Texts of the built-in worksheet (both levels, seed 42) that fit their rooms: they stand where,
// and as, they always stood. Pages from 0; positions in cm.
TEST(Layout, TextsThatFitStayWhereTheyStood) {
    const auto w = generate(DEFAULT_TEMPLATE(), "both", 42);
    const Json table =
        read_template_file(std::filesystem::path(KVILO_SOURCE_DIR) /
                           "tests/worksheet/fixtures/built_in_42_fitting_texts.json");
    ASSERT_FALSE(table.empty());
    for (const auto& e : table) {
        const std::string text = e["text"];
        const auto on_page = w.drawn.texts_on(e["page"]);
        const auto drawn = std::find_if(on_page.begin(), on_page.end(),
                                        [&](const auto& t) { return t.text == text; });
        ASSERT_NE(drawn, on_page.end()) << e["page"] << ": " << text;
        EXPECT_NEAR(testing::in_cm(drawn->x), e["x_cm"].get<double>(), 1e-4) << text;
        EXPECT_NEAR(testing::in_cm(drawn->y), e["y_cm"].get<double>(), 1e-4) << text;
        EXPECT_EQ(drawn->state.font, e["font"]) << text;
        EXPECT_EQ(drawn->state.size, e["size"].get<double>()) << text;
        EXPECT_EQ(hex(drawn->state.fill), e["fill"]) << text;
        EXPECT_EQ(drawn->align, e.contains("align") ? testing::Align::centre : testing::Align::left)
            << text;
    }
}

struct Case {
    const char* name;
    bool long_texts;  // the fixture of long texts, else the built-in template
    const char* which;
    std::int64_t seed;
};

class Layout : public ::testing::TestWithParam<Case> {};

TEST_P(Layout, EveryTextStaysInItsRoom) {
    const auto& c = GetParam();
    const auto w = generate(c.long_texts ? long_texts() : DEFAULT_TEMPLATE(), c.which, c.seed);
    ASSERT_EQ(w.pdf.size(), static_cast<std::size_t>(w.drawn.page));
    const auto faults = testing::layout_faults(w.pdf, w.drawn);
    EXPECT_EQ(faults.count(), 0u) << faults.listing();
    EXPECT_EQ(testing::drawn_key_text(w.drawn, w.exercise_pages), key_text(w.key_lines));
}

INSTANTIATE_TEST_SUITE_P(Worksheets, Layout,
                         ::testing::Values(Case{"built_in_42", false, "both", 42},
                                           Case{"built_in_1", false, "both", 1},
                                           Case{"built_in_7", false, "both", 7},
                                           Case{"built_in_level2_2026", false, "2", 2026},
                                           Case{"long_texts_42", true, "both", 42},
                                           Case{"long_texts_5", true, "both", 5},
                                           Case{"long_texts_level1_9", true, "1", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvilo
