/*
 * Draws the word pairs page onto a RecordingCanvas and compares what was recorded with positions
 * given in centimetres. The tests share one pack of three pairs: the first looks at the plain
 * page, the second passes an AnswerRooms through the context and reads the links the page leaves
 * there, and the third spoils a copy of the pack and compares the failure's text.
 */
#include "pages/word_pairs_page.hpp"

#include <gtest/gtest.h>

#include "pages/answer_rooms.hpp"
#include "support/page_checks.hpp"
#include "support/test_context.hpp"

namespace kvilo {
namespace {

using namespace kvilo::testing;

// "right" gives, row by row, the index of the pair whose second word stands there: {2, 0, 1} puts
// "бавен" first, then "малък", then "нисък".
const Json PACK = {
    {"heading", "Свържи думите с противоположно значение."},
    {"pairs", Json::array({{"голям", "малък"}, {"висок", "нисък"}, {"бърз", "бавен"}})},
    {"right", {2, 0, 1}}};

TEST(WordPairsPage, TheSecondWordsStandInTheDrawnOrderUnderTheTemplatesHeading) {
    RecordingCanvas c;
    page_word_pairs(test_context(c), {LEVEL, 13, 17}, PACK);
    expect_page_frame(c, {"Думи по двойки", 1, "Свържи думите с противоположно значение."}, 13, 17);
    // 13 cm: the page's 21 cm less a 2 cm margin and a 6 cm column.
    const double right_x = 21 - 2 - 6;
    expect_texts(content_texts(c), {{"голям", 2, 24.95, "BG", 14, rgb("#0F172A")},
                                    {"бавен", right_x, 24.95, "BG", 14, rgb("#0F172A")},
                                    {"висок", 2, 23.45, "BG", 14, rgb("#0F172A")},
                                    {"малък", right_x, 23.45, "BG", 14, rgb("#0F172A")},
                                    {"бърз", 2, 21.95, "BG", 14, rgb("#0F172A")},
                                    {"нисък", right_x, 21.95, "BG", 14, rgb("#0F172A")}});
    // A dot beside each word, on the side facing the other column.
    const auto dots = shapes_of(c, Shape::round_rect);
    ASSERT_EQ(dots.size(), 6u);
    EXPECT_TRUE(dots[0].fill);
    // Half a centimetre outside each column: 2 + 6 + 0.5 = 8.5 and 13 - 0.5 = 12.5, the same x
    // values at which the links of the solved copy end.
    EXPECT_NEAR(in_cm(dots[0].x + dots[0].w / 2), 2 + 6 + 0.5, EPS);
    EXPECT_NEAR(in_cm(dots[1].x + dots[1].w / 2), right_x - 0.5, EPS);
}

TEST(WordPairsPage, TheSolvedCopyJoinsTheDotsOfEachPair) {
    RecordingCanvas c;
    AnswerRooms rooms;
    page_word_pairs(test_context(c, nullptr, solved_into(rooms)), {LEVEL, 13, 17}, PACK);
    ASSERT_EQ(rooms.links.size(), 3u);
    // "голям" (row 1) to "малък" (row 2), "висок" to "нисък" (row 3), "бърз" to "бавен" (row 1).
    const double rows[][2] = {{24.95, 23.45}, {23.45, 21.95}, {21.95, 24.95}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& points = rooms.links[i].points;
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(in_cm(points[0].x), 8.5, EPS);
        EXPECT_NEAR(in_cm(points[1].x), 12.5, EPS);
        // Only the difference in height is compared, so the distance from a word's baseline to its
        // dot cancels out. The first link drops 1.5 cm; the third climbs 3 cm and gives a negative
        // value.
        EXPECT_NEAR(points[0].y - points[1].y, cm(rows[i][0]) - cm(rows[i][1]), EPS);
    }
}

TEST(WordPairsPage, AHeadingThatIsNoTextNamesItsPlace) {
    RecordingCanvas c;
    Json pack = PACK;
    pack["heading"] = 5;
    EXPECT_EQ(failure_of([&] {
                  page_word_pairs(test_context(c), {LEVEL, 13, 17}, pack);
              }),
              fault_on("Думи по двойки") + "word_pairs.heading трябва да е текст.");
}

}  // namespace
}  // namespace kvilo
