/*
 * Draws lists, answer columns, coloured text and notes on a RecordingCanvas and compares what it
 * recorded with expected positions in centimetres. A list passes through two steps: lay_out_list
 * places its texts in a ListRoom, and draw_list puts the result on the canvas. Besides positions,
 * several tests pin the fill colour or font that a call leaves behind, since later drawing on the
 * same canvas starts from that state.
 */
#include "pages/text_layout.hpp"

#include <gtest/gtest.h>

#include "support/page_checks.hpp"

namespace kvilo {
namespace {

using testing::EPS;
using testing::expect_rules;
using testing::expect_texts;
using testing::in_cm;
using testing::RecordingCanvas;

using Texts = std::vector<std::string>;

// A room wide and tall enough for whatever the test lays out.
ListRoom open_room(double x, double top, double pitch) {
    return {x, cm(15), 0, top, pitch, 0};
}

// Baselines start at the top of the room: 24.85, then 24.85 - 0.62 = 24.23, then 23.61. draw_list
// is given no colour, so it has to use the fill set on the canvas before the call and leave it in
// force.
TEST(DrawList, StepsDownAtThePitchInTheStateInForce) {
    RecordingCanvas c;
    c.set_font("BG", 11);
    c.set_fill_color(rgb("#0F172A"));
    const TextFont font{"BG", 11};
    draw_list(c, font,
              lay_out_list(font, Texts{"първи", "втори", "трети"},
                           open_room(cm(2.6), cm(24.85), cm(0.62))));
    const auto ink = rgb("#0F172A");
    expect_texts(c.texts, {{"първи", 2.6, 24.85, "BG", 11, ink},
                           {"втори", 2.6, 24.23, "BG", 11, ink},
                           {"трети", 2.6, 23.61, "BG", 11, ink}});
    EXPECT_EQ(c.state.fill, ink);
}

TEST(DrawList, AnEmptyTextDrawsNothingAndKeepsItsPlace) {
    RecordingCanvas c;
    const TextFont font{"BG", 11};
    draw_list(c, font, lay_out_list(font, Texts{"", "второ", ""}, open_room(0, cm(10), cm(1))));
    // The leading empty text uses up the baseline at 10 cm, so the one drawn text stands at 10 - 1
    // = 9 cm.
    ASSERT_EQ(c.texts.size(), 1u);
    EXPECT_NEAR(in_cm(c.texts[0].y), 9, EPS);
}

TEST(DrawAnswerColumns, SplitsTheEntriesAndRulesALineAfterEach) {
    const AnswerColumns columns{cm(7), cm(12), cm(2.5), cm(1)};
    struct Case {
        std::size_t entries;
        std::size_t left_count;
        std::vector<double> x_cm, y_cm;
    };
    // Entries past left_count go to the right column, which starts again at 20 cm. A left_count
    // above the number of entries leaves the right column empty.
    const Case cases[] = {
        {4, 2, {2, 2, 12, 12}, {20, 19, 20, 19}},
        {5, 2, {2, 2, 12, 12, 12}, {20, 19, 20, 19, 18}},
        {2, 3, {2, 2}, {20, 19}},
        {0, 2, {}, {}},
    };
    for (const auto& k : cases) {
        Texts entries;
        for (std::size_t i = 0; i < k.entries; ++i)
            entries.push_back("дума " + std::to_string(i));
        RecordingCanvas c;
        draw_answer_columns(c, {"BG", 12}, entries, k.left_count, cm(20), columns,
                            FitReport("", nullptr));
        ASSERT_EQ(c.texts.size(), k.entries);
        std::vector<testing::RuleAt> rules;
        for (std::size_t i = 0; i < k.entries; ++i) {
            EXPECT_EQ(c.texts[i].text, entries[i]);
            EXPECT_NEAR(in_cm(c.texts[i].x), k.x_cm[i], EPS);
            EXPECT_NEAR(in_cm(c.texts[i].y), k.y_cm[i], EPS);
            // 2.5 cm after the entry, ending 0.3 cm short of the 7 cm column.
            rules.push_back({k.x_cm[i] + 2.5, k.x_cm[i] + 6.7, k.y_cm[i] + 0.1});
        }
        expect_rules(c, rules);
    }
}

TEST(DrawColouredText, SetsItsOwnFontAndColourAndLeavesBlack) {
    RecordingCanvas c;
    draw_coloured_text(c, "BG-B", 12, rgb("#111827"), cm(2), cm(22.1), "Заглавие:");
    expect_texts(c.texts, {{"Заглавие:", 2, 22.1, "BG-B", 12, rgb("#111827")}});
    // The fill ends black, but the font stays the one just used.
    EXPECT_EQ(c.state.fill, BLACK);
    EXPECT_EQ(c.state.font, "BG-B");
}

TEST(DrawNote, IsSmallGreyAtTheMargin) {
    RecordingCanvas c;
    draw_note(c, "BG", cm(19.75), "Препис:");
    expect_texts(c.texts, {{"Препис:", 2, 19.75, "BG", 10, rgb("#475569")}});
    EXPECT_EQ(c.state.fill, BLACK);
}

}  // namespace
}  // namespace kvilo
